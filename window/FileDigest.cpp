/*
 * Compares a file with a digest taken earlier; std::hash is repeatable only within one run of the
 * program, so a digest must not be kept for the next.
 */
#include "FileDigest.h"

#include "Load.h"

#include <functional>
#include <variant>

std::string digestOf(std::string_view bytes)
{
    return std::to_string(bytes.size()) + ':' + std::to_string(std::hash<std::string_view>{}(bytes));
}

bool holdsBytes(const std::filesystem::path& path, const std::string& digest)
{
    // digestOf never gives an empty string, so an empty digest matches no file.
    if (digest.empty())
        return false;
    const auto read = szlg::CzytajPlik(path);
    const auto* contents = std::get_if<szlg::FileContents>(&read);
    return contents && digestOf(contents->bytes) == digest;
}
