/*
 * Building a stem table from a word file is slow, so the finished table is written to a cache
 * folder and taken from there on the next run. A kept file is a key, which tells the word file's
 * path and state, followed by the table's bytes. tematySlownika compares the key with the word
 * file as it stands now; when they differ, or the kept file cannot be used, it reads the word
 * file, builds the table and keeps it again. Trouble with the cache is passed over, while an
 * unreadable word file gives nothing.
 */
#include "StemCache.h"

#include "AtomicFile.h"
#include "FileIdentity.h"
#include "FileRead.h"
#include "MappedFile.h"
#include "NameHash.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace szlg {

namespace {

// Far beyond any dictionary's word file, and the table built from it.
constexpr std::size_t NajwiekszySlownik = 256 * 1024 * 1024;
// Not ended by a zero, so sizeof is just the 8 characters. A kept file with another mark fails the
// comparison of keys and is built again.
constexpr char ZnakKlucza[8] = {'S', 'Z', 'L', 'G', 'K', 'L', 'C', '1'};

// What the kept table was built from: the word file's path and its state then.
std::string klucz(const std::filesystem::path& dic, const FileIdentity& stan)
{
    const std::u8string nazwa = std::filesystem::absolute(dic).u8string();
    std::string wynik(ZnakKlucza, sizeof ZnakKlucza);
    // All of one 64-bit type, so the array has no padding and equal states give equal bytes. The
    // path's length stands before the path, which closes the key.
    const std::array<std::uint64_t, 6> liczby = {stan.device,
                                                 stan.inode,
                                                 stan.size,
                                                 static_cast<std::uint64_t>(stan.modified),
                                                 static_cast<std::uint64_t>(stan.changed),
                                                 nazwa.size()};
    wynik.append(reinterpret_cast<const char*>(liczby.data()), sizeof liczby);
    wynik.append(nazwa.begin(), nazwa.end());
    return wynik;
}

std::filesystem::path plikPamieci(const std::filesystem::path& folder, const std::filesystem::path& dic)
{
    const std::u8string nazwa = std::filesystem::absolute(dic).u8string();
    // Sixteen hexadecimal digits and the closing zero. The hash keeps apart word files of the same
    // name in different folders; should two paths share a hash, the full path in the key still
    // tells them apart.
    char skrot[17];
    std::snprintf(skrot, sizeof skrot, "%016llx",
                  static_cast<unsigned long long>(
                      nameHash(std::string_view(reinterpret_cast<const char*>(nazwa.data()), nazwa.size()))));
    return folder / (dic.stem().string() + '-' + skrot + ".tematy");
}

std::optional<TTematy> zachowane(const std::filesystem::path& plik, const std::string& oczekiwany,
                                 TOdczytTematow odczyt)
{
    // Stays an empty string when the file cannot be read or mapped; zBloku then refuses it, as it
    // does not start with the key.
    std::variant<std::string, MappedFile> blok;
    if (odczyt == TOdczytTematow::Kopia) {
        auto kopia = readFile(plik, NajwiekszySlownik);
        if (auto* zawartosc = std::get_if<FileContents>(&kopia))
            blok = std::move(zawartosc->bytes);
    } else if (auto widok = mapFile(plik, NajwiekszySlownik); auto* plikWidoku = std::get_if<MappedFile>(&widok)) {
        blok = std::move(*plikWidoku);
    }
    return TTematy::zBloku(std::move(blok), oczekiwany);
}

void zachowaj(const std::filesystem::path& plik, const std::string& kluczPliku, const TTematy& tematy)
{
    std::error_code blad;
    // A failure here is not looked at, since open() below reports whether the file can be written.
    std::filesystem::create_directories(plik.parent_path(), blad);
    AtomicFile zapis(plik);
    if (zapis.open())
        return;
    // The key goes first, as zBloku looks for it at the start and takes the table from right after
    // it.
    zapis.write(kluczPliku);
    zapis.write(tematy.bajty());
    (void)zapis.commit();  // the next run builds it again
}

}  // namespace

std::optional<std::filesystem::path> folderPamieciSlownikow()
{
#ifdef _WIN32
    const wchar_t* lokalne = _wgetenv(L"LOCALAPPDATA");
    const std::filesystem::path baza = lokalne ? std::filesystem::path(lokalne) / "szlg-editor" / "cache" : "";
#else
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* dom = std::getenv("HOME");
    // A relative XDG_CACHE_HOME is passed over for the home folder. Without HOME the path comes
    // out as the relative ".cache/szlg-editor", which the check below turns into nothing.
    const std::filesystem::path baza = xdg && std::filesystem::path(xdg).is_absolute()
                                           ? std::filesystem::path(xdg) / "szlg-editor"
                                           : std::filesystem::path(dom ? dom : "") / ".cache" / "szlg-editor";
#endif
    if (!baza.is_absolute())
        return std::nullopt;  // not into whatever folder the program was started in
    return baza;
}

std::optional<TTematy> tematySlownika(const std::filesystem::path& dic,
                                      const std::optional<std::filesystem::path>& folder, TOdczytTematow odczyt,
                                      const TWielkoscLiter& wielkosc)
{
    const std::optional<std::filesystem::path> plik = folder ? std::optional(plikPamieci(*folder, dic)) : std::nullopt;
    // When the word file's state cannot be told there is no key to compare, so the kept table is
    // not tried.
    if (const auto stan = identityOf(dic); stan && plik)
        if (auto tematy = zachowane(*plik, klucz(dic, *stan), odczyt))
            return tematy;
    auto plikSlow = readFile(dic, NajwiekszySlownik);
    const auto* zawartosc = std::get_if<FileContents>(&plikSlow);
    if (!zawartosc)
        return std::nullopt;
    auto tematy = TTematy::zPlikuSlow(zawartosc->bytes, wielkosc);
    // The key is made from the identity that came with the contents just read, not from the one
    // asked above: the file may have been replaced in between, and the table must be marked with
    // the state it was built from. A word file that gives no table leaves nothing in the cache.
    if (tematy && plik)
        zachowaj(*plik, klucz(dic, zawartosc->identity), *tematy);
    return tematy;
}

}  // namespace szlg
