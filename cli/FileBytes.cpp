#include "FileBytes.h"

#include <cerrno>
#include <fstream>
#include <iterator>

namespace szlg::cli {

namespace {

std::variant<std::string, BladWczytania> readWholeFile(const std::string& path)
{
    using Rodzaj = BladWczytania::Rodzaj;
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return BladWczytania{Rodzaj::NieMoznaOtworzyc, errno};
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad())
        return BladWczytania{Rodzaj::BladOdczytu, errno};
    return bytes;
}

}  // namespace

std::variant<std::string, BladWczytania> readFileForCheck(const std::string& path)
{
    auto bytes = CzytajPlik(path);
    const auto* refused = std::get_if<BladWczytania>(&bytes);
    if (refused && refused->rodzaj == BladWczytania::Rodzaj::ZaDuzyPlik)
        return readWholeFile(path);
    return bytes;
}

}  // namespace szlg::cli
