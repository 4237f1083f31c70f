#include "FileBytes.h"

namespace szlg::cli {

namespace {

// A check reads past the editor's limit, so that one run shows everything in a file the editor
// would refuse, but not without end: a device or a runaway file stops here.
constexpr std::size_t CheckLimit = 16 * MaksRozmiarPliku;

}  // namespace

std::variant<std::string, BladWczytania> readFileForCheck(const std::filesystem::path& path)
{
    auto wynik = CzytajPlik(path, CheckLimit);
    if (auto* blad = std::get_if<BladWczytania>(&wynik))
        return *blad;
    return std::move(std::get<FileContents>(wynik).bytes);
}

}  // namespace szlg::cli
