/*
 * Finds the Polish dictionary's files and answers for words and suggestions from them, by
 * TSprawdzarka where it can read the files and by Hunspell otherwise. With TSprawdzarka at work,
 * Hunspell is loaded at the first doubtful word or request for suggestions. Words pass through
 * doSlownika into the dictionary's character set, and answers are kept in znane_ and podpowiedzi_
 * until dodaj clears them. Even const methods write to these caches and may load Hunspell, so
 * calls from several threads need a lock around them.
 */
#include "Dictionary.h"

#include "FileRead.h"

#include <hunspell.hxx>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace szlg {

namespace {

constexpr std::string_view NazwaSlownika = "pl_PL";

bool jestPlikiem(const std::filesystem::path& path)
{
    // With an error code, a missing or unreachable path gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Hunspell opens its files with fopen, which takes UTF-8 names on Windows only in this form.
std::string nazwaDlaHunspella(const std::filesystem::path& path)
{
    // The prefix below turns off Windows' own path handling, so the path must already be absolute
    // and use backslashes.
    const std::u8string name = std::filesystem::absolute(path).make_preferred().u8string();
#ifdef _WIN32
    return "\\\\?\\" + std::string(name.begin(), name.end());
#else
    return std::string(name.begin(), name.end());
#endif
}

// The typographic apostrophe as Windows-1250 has it, the character set of the words coming in.
constexpr char ApostrofPrawy = '\x92';

std::filesystem::path folderProgramu()
{
#ifdef _WIN32
    // Room for the longest path Windows allows; resize then cuts the buffer to the length
    // returned. On failure that is 0, and the folder comes out as an empty path.
    std::wstring nazwa(32768, L'\0');
    nazwa.resize(GetModuleFileNameW(nullptr, nazwa.data(), static_cast<DWORD>(nazwa.size())));
    return std::filesystem::path(nazwa).parent_path();
#else
    std::error_code blad;
    return std::filesystem::read_symlink("/proc/self/exe", blad).parent_path();
#endif
}

// Far beyond any dictionary's affix file.
constexpr std::size_t NajwiekszyPlikAfiksow = 16 * 1024 * 1024;
// The character set of the dictionaries that are read without Hunspell: Debian's Polish one.
constexpr std::string_view KodowanieWlasne = "ISO8859-2";

std::unique_ptr<Hunspell> zaladujHunspella(const TPlikiSlownika& pliki)
{
    return std::make_unique<Hunspell>(nazwaDlaHunspella(pliki.aff).c_str(), nazwaDlaHunspella(pliki.dic).c_str());
}

// Gives nullopt at the first obstacle: an affix file that cannot be read or is too large, rules
// beyond plain affixes, another character set, or no stems. wczytaj then turns to Hunspell.
std::optional<TSprawdzarka> wlasnaSprawdzarka(const TPlikiSlownika& pliki,
                                              const std::optional<std::filesystem::path>& pamiec, TOdczytTematow odczyt)
{
    auto plikAfiksow = readFile(pliki.aff, NajwiekszyPlikAfiksow);
    const auto* aff = std::get_if<FileContents>(&plikAfiksow);
    auto afiksy = aff ? czytajAfiksy(aff->bytes) : std::nullopt;
    if (!afiksy || afiksy->kodowanie != KodowanieWlasne)
        return std::nullopt;
    auto tematy = tematySlownika(pliki.dic, pamiec, odczyt, TWielkoscLiter());
    if (!tematy)
        return std::nullopt;
    return TSprawdzarka(std::move(*afiksy), std::move(*tematy));
}

}  // namespace

std::vector<std::filesystem::path> miejscaSlownika()
{
    // The variable replaces the usual places rather than adding to them.
    if (const char* wskazany = std::getenv("SZLG_DICTIONARY_DIR"))
        return {std::filesystem::path(wskazany)};
    return {folderProgramu() / "slowniki", "/usr/share/hunspell"};
}

std::optional<TPlikiSlownika> znajdzSlownik(const std::vector<std::filesystem::path>& miejsca)
{
    for (const std::filesystem::path& folder : miejsca) {
        TPlikiSlownika pliki{folder / (std::string(NazwaSlownika) + ".aff"),
                             folder / (std::string(NazwaSlownika) + ".dic")};
        // Both files must lie in the same folder; one with only half of the pair is passed over
        // for the next.
        if (jestPlikiem(pliki.aff) && jestPlikiem(pliki.dic))
            return pliki;
    }
    return std::nullopt;
}

// Gives nullptr when a file is missing or Hunspell names a character set that TKodowanieSlownika
// does not know. Otherwise the object starts with exactly one of the two checkers, which zna
// relies on.
std::unique_ptr<TSlownik> TSlownik::wczytaj(const TPlikiSlownika& pliki,
                                            const std::optional<std::filesystem::path>& pamiec, TOdczytTematow odczyt)
{
    if (!jestPlikiem(pliki.aff) || !jestPlikiem(pliki.dic))
        return nullptr;
    if (auto sprawdzarka = wlasnaSprawdzarka(pliki, pamiec, odczyt))
        return std::unique_ptr<TSlownik>(
            new TSlownik(pliki, std::move(sprawdzarka), nullptr, *TKodowanieSlownika::zNazwy(KodowanieWlasne)));
    auto hunspell = zaladujHunspella(pliki);
    const auto kodowanie = TKodowanieSlownika::zNazwy(hunspell->get_dict_encoding());
    if (!kodowanie)
        return nullptr;
    return std::unique_ptr<TSlownik>(new TSlownik(pliki, std::nullopt, std::move(hunspell), *kodowanie));
}

TSlownik::TSlownik(TPlikiSlownika pliki, std::optional<TSprawdzarka> sprawdzarka, std::unique_ptr<Hunspell> hunspell,
                   TKodowanieSlownika kodowanie)
    : pliki_(std::move(pliki)), sprawdzarka_(std::move(sprawdzarka)), hunspell_(std::move(hunspell)),
      kodowanie_(kodowanie)
{
}

TSlownik::~TSlownik() = default;

Hunspell& TSlownik::hunspell() const
{
    if (!hunspell_) {
        hunspell_ = zaladujHunspella(pliki_);
        // Words added before Hunspell was loaded are handed over now; later ones reach it straight
        // from dodaj.
        for (const std::string& slowo : dodane_)
            hunspell_->add(slowo);
    }
    return *hunspell_;
}

// Loads Hunspell ahead of time, so that the first request for suggestions need not wait for it.
void TSlownik::przygotujPodpowiedzi() const
{
    hunspell();
}

bool TSlownik::zna(std::string_view slowo) const
{
    // The entry starts as false, and so a word that cannot be written in the dictionary's
    // character set stays unknown.
    const auto [miejsce, nowe] = znane_.try_emplace(std::string(slowo), false);
    if (nowe) {
        if (const auto wSlowniku = doSlownika(slowo)) {
            const TOdpowiedz odpowiedz = sprawdzarka_ ? sprawdzarka_->zna(*wSlowniku) : TOdpowiedz::NieWiadomo;
            miejsce->second =
                odpowiedz == TOdpowiedz::NieWiadomo ? hunspell().spell(*wSlowniku) : odpowiedz == TOdpowiedz::Tak;
        }
    }
    return miejsce->second;
}

// Caches the full list and cuts it to najwyzej on return, so a later call with a higher limit
// needs no new search. Suggestions that cannot be converted back, or that repeat one already
// listed, are left out.
std::vector<std::string> TSlownik::podpowiedzi(std::string_view slowo, std::size_t najwyzej) const
{
    const auto [miejsce, nowe] = podpowiedzi_.try_emplace(std::string(slowo));
    std::vector<std::string>& wszystkie = miejsce->second;
    const auto wSlowniku = nowe ? doSlownika(slowo) : std::nullopt;
    for (const std::string& podpowiedz : wSlowniku ? hunspell().suggest(*wSlowniku) : std::vector<std::string>{}) {
        auto cp1250 = kodowanie_.zeSlownika(podpowiedz);
        if (cp1250 && std::find(wszystkie.begin(), wszystkie.end(), *cp1250) == wszystkie.end())
            wszystkie.push_back(std::move(*cp1250));
    }
    return {wszystkie.begin(), wszystkie.begin() + static_cast<std::ptrdiff_t>(std::min(najwyzej, wszystkie.size()))};
}

void TSlownik::dodaj(std::string_view slowo)
{
    if (const auto wSlowniku = doSlownika(slowo)) {
        if (sprawdzarka_)
            sprawdzarka_->dodaj(*wSlowniku);
        // Tests the pointer instead of calling hunspell(), so that adding a word does not load
        // Hunspell; dodane_ keeps the word for when it is.
        if (hunspell_)
            hunspell_->add(*wSlowniku);
        dodane_.push_back(*wSlowniku);
    }
    znane_.clear();  // the word may also be known in other forms now, capitalised among them
    podpowiedzi_.clear();
}

// Dictionaries spell the apostrophe as ASCII's, which ISO 8859-2 has alone.
std::optional<std::string> TSlownik::doSlownika(std::string_view slowo) const
{
    std::string apostrofy(slowo);
    std::replace(apostrofy.begin(), apostrofy.end(), ApostrofPrawy, '\'');
    return kodowanie_.doSlownika(apostrofy);
}

std::vector<TSlowo> nieznaneSlowa(const TSlownik& slownik, std::string_view tekst)
{
    std::vector<TSlowo> nieznane = slowaTekstu(tekst);
    // The rest stay in text order, and a repeated unknown word is listed at each place, though the
    // cache spares asking twice.
    std::erase_if(nieznane, [&](const TSlowo& s) { return slownik.zna(tekst.substr(s.poczatek, s.dlugosc)); });
    return nieznane;
}

bool maNieznaneSlowa(const TSlownik& slownik, std::string_view tekst)
{
    const std::vector<TSlowo> slowa = slowaTekstu(tekst);
    // Stops at the first unknown word, so it asks about fewer words than nieznaneSlowa when one
    // comes early.
    return std::any_of(slowa.begin(), slowa.end(),
                       [&](const TSlowo& s) { return !slownik.zna(tekst.substr(s.poczatek, s.dlugosc)); });
}

}  // namespace szlg
