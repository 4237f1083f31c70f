#include "FileBytes.h"

#include "FileArguments.h"

namespace szlg::cli {

namespace {

// A check reads past the editor's limit, so that one run shows everything in a file the editor
// would refuse, but not without end: a device or a runaway file stops here.
constexpr std::size_t CheckLimit = 16 * MaksRozmiarPliku;

}  // namespace

std::variant<std::string, BladWczytania> readFileForCheck(std::string_view arg, Streams& io)
{
    return readInput(arg, CheckLimit, io);
}

}  // namespace szlg::cli
