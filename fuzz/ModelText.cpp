#include "ModelRules.h"

#include <array>
#include <cstdlib>

namespace szlg::fuzz::model {

namespace {

// The characters of the bytes 0x80 to 0xFF, sixteen a row. The five bytes that Windows-1250
// leaves undefined stand for the C1 control of the same value.
constexpr std::string_view HighBytes[] = {
    "€\u0081‚\u0083„…†‡\u0088‰Š‹ŚŤŽŹ",
    "\u0090‘’“”•–—\u0098™š›śťžź",
    "\u00A0ˇ˘Ł¤Ą¦§¨©Ş«¬\u00AD®Ż",
    "°±˛ł´µ¶·¸ąş»Ľ˝ľż",
    "ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎ",
    "ĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢß",
    "ŕáâăäĺćçčéęëěíîď",
    "đńňóôőö÷řůúűüýţ˙",
};

// The code point at text[at], and its length; nothing where the bytes there are no UTF-8: a
// stray or missing continuation byte, an overlong form, a surrogate or a point past U+10FFFF.
std::optional<std::pair<char32_t, std::size_t>> decode(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    char32_t point = lead;
    if (lead >= 0x80) {
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return std::nullopt;
        }
    }
    if (at + length > text.size())
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < Smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return std::nullopt;
    return std::pair{point, length};
}

std::array<char32_t, 128> highCharacters()
{
    std::array<char32_t, 128> characters{};
    std::size_t byte = 0;
    for (const std::string_view row : HighBytes) {
        for (std::size_t at = 0; at < row.size();) {
            const auto c = decode(row, at);
            if (!c || byte == characters.size())
                std::abort();
            characters[byte++] = c->first;
            at += c->second;
        }
    }
    if (byte != characters.size())
        std::abort();
    return characters;
}

}  // namespace

std::optional<std::string> windows1250Of(std::string_view utf8)
{
    static const std::array<char32_t, 128> high = highCharacters();
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto c = decode(utf8, at);
        if (!c)
            return std::nullopt;
        at += c->second;
        if (c->first < 0x80) {
            bytes += static_cast<char>(c->first);
            continue;
        }
        std::size_t i = 0;
        while (i < high.size() && high[i] != c->first)
            ++i;
        if (i == high.size())
            return std::nullopt;
        bytes += static_cast<char>(0x80 + i);
    }
    return bytes;
}

}  // namespace szlg::fuzz::model
