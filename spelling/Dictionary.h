#pragma once

#include "DictionaryEncoding.h"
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

// A Polish spelling dictionary, asked about Windows-1250 words as the verses hold them. Loading
// one takes a large part of a second, asking about a word microseconds, its suggestions for a
// word tens of milliseconds: what it said about a word is kept. Not for use by two threads at
// once.
class TSlownik {
public:
    // Nothing when the files cannot be read or are in a character set it does not know.
    static std::unique_ptr<TSlownik> wczytaj(const TPlikiSlownika& pliki);
    ~TSlownik();
    TSlownik(const TSlownik&) = delete;
    TSlownik& operator=(const TSlownik&) = delete;

    bool zna(std::string_view slowo) const;
    // The dictionary's best guesses, the first `najwyzej` of those that Windows-1250 can store.
    std::vector<std::string> podpowiedzi(std::string_view slowo, std::size_t najwyzej) const;
    // Known from now on, for as long as this dictionary lives.
    void dodaj(std::string_view slowo);

private:
    TSlownik(std::unique_ptr<Hunspell> hunspell, TKodowanieSlownika kodowanie);
    std::optional<std::string> doSlownika(std::string_view slowo) const;

    std::unique_ptr<Hunspell> hunspell_;
    TKodowanieSlownika kodowanie_;
    mutable std::unordered_map<std::string, bool> znane_;
    mutable std::unordered_map<std::string, std::vector<std::string>> podpowiedzi_;  // all that Windows-1250 holds
};

// The words of a text that the dictionary does not know, in their order.
std::vector<TSlowo> nieznaneSlowa(const TSlownik& slownik, std::string_view tekst);
// Whether a text has any, for a list that shows only such verses.
bool maNieznaneSlowa(const TSlownik& slownik, std::string_view tekst);

}  // namespace szlg
