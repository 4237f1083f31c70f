#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace szlg {

// How a word is written, as Hunspell tells it: its case decides which forms of it are looked up.
enum class TPisownia {
    Male,               // "kot", "biało-czerwony"
    ZWielkiej,          // "Kot"
    Wersaliki,          // "KOT", "BIAŁO-CZERWONY"
    MieszanaZWielkiej,  // "KoT"
    Mieszana,           // "koT"
};

// Upper and lower case in ISO 8859-2, the character set of Debian's Polish dictionary, as
// Hunspell sees them: a byte with no other case (a digit, a hyphen, "ß") is neutral.
class TWielkoscLiter {
public:
    TWielkoscLiter();

    bool wielka(unsigned char bajt) const { return male_[bajt] != bajt; }
    bool obojetna(unsigned char bajt) const { return male_[bajt] == duze_[bajt]; }
    TPisownia pisownia(std::string_view slowo) const;
    // The capitalised form that Hunspell adds of a word in mixed case, or in capitals with affixes
    // ("NATO" gives "Nato"), to be found only in a word written all in capitals; nothing for others.
    std::optional<std::string> formaDlaWersalikow(std::string_view slowo, bool zAfiksami) const;
    void naMale(std::string& slowo) const;
    // The first letter capitalised, the rest left as it is.
    void zWielkiej(std::string& slowo) const;

private:
    std::array<unsigned char, 256> male_;
    std::array<unsigned char, 256> duze_;
};

}  // namespace szlg
