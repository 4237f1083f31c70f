#pragma once

#include "Checker.h"
#include "DictionaryEncoding.h"
#include "StemCache.h"
#include "Words.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Hunspell;

namespace szlg {

// The Debian package that brings the Polish dictionary, for the messages that miss it.
inline constexpr std::string_view PakietSlownika = "hunspell-pl";

// A Hunspell dictionary: its affix file and its word file.
struct TPlikiSlownika {
    std::filesystem::path aff;
    std::filesystem::path dic;
};

// Where the Polish dictionary (pl_PL) is looked for: only the folder that SZLG_DICTIONARY_DIR
// names, when it is set; otherwise the folder "slowniki" beside the running program, where the
// Windows build brings it, then the system's Hunspell folder.
std::vector<std::filesystem::path> miejscaSlownika();
std::optional<TPlikiSlownika> znajdzSlownik(const std::vector<std::filesystem::path>& miejsca);

// A Polish spelling dictionary, asked about Windows-1250 words as the verses hold them. Whether a
// word is known is asked of our own reading of the dictionary (Checker.h), whose stem table is
// kept between runs, so that it is ready in milliseconds; Hunspell, whose load takes a large part
// of a second, is loaded for the first suggestions, and for the rare word whose answer only
// Hunspell can give, or for a dictionary that asks for more than plain affixes. Asking about a
// word takes microseconds, its suggestions tens of milliseconds: what it said about a word is
// kept. Not for use by two threads at once.
class TSlownik {
public:
    // Nothing when the files cannot be read or are in a character set it does not know. The
    // stem table is kept in `pamiec` and taken from there as `odczyt` says; without a folder,
    // built anew.
    static std::unique_ptr<TSlownik>
    wczytaj(const TPlikiSlownika& pliki, const std::optional<std::filesystem::path>& pamiec = folderPamieciSlownikow(),
            TOdczytTematow odczyt = TOdczytTematow::Widok);
    ~TSlownik();
    TSlownik(const TSlownik&) = delete;
    TSlownik& operator=(const TSlownik&) = delete;

    bool zna(std::string_view slowo) const;
    // The dictionary's best guesses, the first `najwyzej` of those that Windows-1250 can store.
    std::vector<std::string> podpowiedzi(std::string_view slowo, std::size_t najwyzej) const;
    // Known from now on, for as long as this dictionary lives.
    void dodaj(std::string_view slowo);
    // Hunspell loaded now, for suggestions without a wait later (the window does it off its thread).
    void przygotujPodpowiedzi() const;
    // Whether words are asked of Hunspell itself, for tests.
    bool tylkoHunspell() const { return !sprawdzarka_; }

private:
    TSlownik(TPlikiSlownika pliki, std::optional<TSprawdzarka> sprawdzarka, std::unique_ptr<Hunspell> hunspell,
             TKodowanieSlownika kodowanie);
    std::optional<std::string> doSlownika(std::string_view slowo) const;
    Hunspell& hunspell() const;

    TPlikiSlownika pliki_;
    std::optional<TSprawdzarka> sprawdzarka_;
    mutable std::unique_ptr<Hunspell> hunspell_;
    TKodowanieSlownika kodowanie_;
    std::vector<std::string> dodane_;  // in the dictionary's set, for a Hunspell loaded later
    mutable std::unordered_map<std::string, bool> znane_;
    mutable std::unordered_map<std::string, std::vector<std::string>> podpowiedzi_;  // all that Windows-1250 holds
};

// The words of a text that the dictionary does not know, in their order.
std::vector<TSlowo> nieznaneSlowa(const TSlownik& slownik, std::string_view tekst);
// Whether a text has any, for a list that shows only such verses.
bool maNieznaneSlowa(const TSlownik& slownik, std::string_view tekst);

}  // namespace szlg
