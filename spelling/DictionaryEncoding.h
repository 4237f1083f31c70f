#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace szlg {

// The character set that a Hunspell dictionary takes its words in and gives its suggestions
// in, as its affix file's SET names it. Debian's Polish dictionary is in ISO 8859-2, others are
// in UTF-8; the verses are in Windows-1250, whose upper half ISO 8859-2 shares only in part.
class TKodowanieSlownika {
public:
    // Nothing for a set other than these two.
    static std::optional<TKodowanieSlownika> zNazwy(std::string_view set);

    // Nothing when the dictionary's set cannot hold a character of the word.
    std::optional<std::string> doSlownika(std::string_view cp1250) const;
    std::optional<std::string> zeSlownika(std::string_view slowo) const;

private:
    explicit TKodowanieSlownika(bool utf8) : utf8_(utf8) {}

    bool utf8_;
};

}  // namespace szlg
