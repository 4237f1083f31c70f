/*
 * The user's word list is read from and written to a small UTF-8 text file, while the program
 * holds its words in Windows-1250. Reading checks each line as text before converting it, and
 * stops at the first damaged line with its number. Writing puts the whole list into one string and
 * hands it to AtomicFile, whose errors go back to the caller.
 */
#include "WordList.h"

#include "AtomicFile.h"
#include "Cp1250.h"
#include "FileRead.h"
#include "Utf8.h"

#include <cstdlib>
#include <system_error>

namespace szlg {

namespace {

// Far more words than anyone adds by hand; a larger file is not a word list.
constexpr std::size_t MaksRozmiarListy = 16 * 1024 * 1024;

std::filesystem::path folderUstawien()
{
#ifdef _WIN32
    // Wide, as a user's name in any script may be in it.
    const wchar_t* lokalne = _wgetenv(L"LOCALAPPDATA");
    return std::filesystem::path(lokalne ? lokalne : L"");
#else
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative path is passed over, as if the variable were not set.
    if (xdg && std::filesystem::path(xdg).is_absolute())
        return xdg;
    const char* dom = std::getenv("HOME");
    return std::filesystem::path(dom ? dom : "") / ".config";
#endif
}

// Takes off the "\r" that a Windows editor leaves before the "\n", which would otherwise become
// part of the word.
std::string_view bezKoncaLinii(std::string_view linia)
{
    if (!linia.empty() && linia.back() == '\r')
        linia.remove_suffix(1);
    return linia;
}

bool jestTekstem(std::string_view linia)
{
    for (std::size_t i = 0; i < linia.size();) {
        const exchange::Utf8Char znak = exchange::utf8CharAt(linia, i);
        // A zero character is well-formed UTF-8 but has no place in a text, so it counts as
        // damage. An empty line passes.
        if (!znak.wellFormed || znak.codePoint == 0)
            return false;
        i += znak.length;
    }
    return true;
}

}  // namespace

std::filesystem::path miejsceListySlow()
{
    return folderUstawien() / "szlg-editor" / "slowa.txt";
}

std::variant<std::vector<std::string>, TBladListySlow> czytajListeSlow(const std::filesystem::path& plik)
{
    auto odczyt = readFile(plik, MaksRozmiarListy);
    if (const auto* blad = std::get_if<FileError>(&odczyt)) {
        if (blad->reason == FileError::Reason::NotFound)
            return std::vector<std::string>{};
        return TBladListySlow{*blad};
    }
    // A view into the bytes held by odczyt, which must stay alive through the loop.
    std::string_view reszta = std::get<FileContents>(odczyt).bytes;
    std::vector<std::string> slowa;
    // Lines are counted from 1, with the empty ones, so the number matches what a text editor
    // shows.
    for (std::size_t numer = 1; !reszta.empty(); ++numer) {
        const std::size_t koniec = std::min(reszta.find('\n'), reszta.size());
        const std::string_view linia = bezKoncaLinii(reszta.substr(0, koniec));
        reszta.remove_prefix(std::min(koniec + 1, reszta.size()));
        // Checked before the conversion, so that a failure there means only a character that
        // Windows-1250 lacks, and the word is skipped rather than the list refused.
        if (!jestTekstem(linia))
            return TBladListySlow{std::nullopt, numer};
        std::string slowo;
        if (!linia.empty() && !exchange::utf8ToCp1250(linia, slowo))
            slowa.push_back(std::move(slowo));
    }
    return slowa;
}

std::optional<FileError> zapiszListeSlow(const std::filesystem::path& plik, const std::vector<std::string>& slowa)
{
    // Not looked at: if the folder could not be made, open() is what reports it.
    std::error_code blad;
    std::filesystem::create_directories(plik.parent_path(), blad);
    std::string tresc;
    for (const std::string& slowo : slowa)
        tresc += cp1250ToUtf8(slowo) + '\n';
    AtomicFile zapis(plik);
    if (auto otwarcie = zapis.open())
        return otwarcie;
    zapis.write(tresc);
    return zapis.commit();
}

}  // namespace szlg
