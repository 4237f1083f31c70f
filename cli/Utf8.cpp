#include "Utf8.h"

#include "Cp1250.h"

#include <cstdio>

namespace szlg::cli {

namespace {

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // 0: no well-formed character starts here
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One character of well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
Decoded decode(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, least = 0x10000;
    } else {
        return {0, 0};
    }
    if (text.size() - at < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte))
            return {0, 0};
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {0, 0};
    return {codePoint, length};
}

std::string unstorable(std::string_view character, char32_t codePoint)
{
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
    return "\"" + std::string(character) + "\" (" + number + ") cannot be stored in Windows-1250";
}

}  // namespace

std::optional<std::string> utf8ToCp1250(std::string_view utf8, std::string& out)
{
    out.reserve(out.size() + utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        // ASCII, most of any text here, goes across in runs.
        std::size_t ascii = at;
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80)
            ++ascii;
        out.append(utf8.substr(at, ascii - at));
        at = ascii;
        if (at == utf8.size())
            break;
        const Decoded d = decode(utf8, at);
        if (d.length == 0) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(utf8[at])));
            return std::string("not UTF-8 text (the byte ") + byte + ")";
        }
        const auto stored = unicodeToCp1250(d.codePoint);
        if (!stored)
            return unstorable(utf8.substr(at, d.length), d.codePoint);
        out += static_cast<char>(*stored);
        at += d.length;
    }
    return std::nullopt;
}

}  // namespace szlg::cli
