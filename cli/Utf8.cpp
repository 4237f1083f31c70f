/*
 * Decodes UTF-8 one character at a time and converts whole texts to Windows-1250. The converter
 * copies ASCII runs unchanged and hands each other character to the decoder, then looks its code
 * point up in the code page. It appends to the caller's string and stops at the first character it
 * cannot convert, returning a message; what was appended before that stays there.
 */
#include "Utf8.h"

#include "Cp1250.h"

#include <cstdio>

namespace szlg::cli {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

std::string unstorable(std::string_view character, char32_t codePoint)
{
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
    return "\"" + std::string(character) + "\" (" + number + ") cannot be stored in Windows-1250";
}

}  // namespace

Utf8Char utf8CharAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1, true};
    // The lead byte gives the length and the first bits; the smallest code point of each length
    // rules out overlong forms.
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    // C0 and C1 are left out because they could only begin overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {Replacement, 1, false};
    }
    // Checked before the loop reads ahead; the subtraction cannot wrap while at is within text.
    if (text.size() - at < length)
        return {Replacement, 1, false};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte))
            return {Replacement, 1, false};
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // The lead byte alone does not settle the range: F4 90 80 80 decodes to 0x110000 and is
    // refused here.
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {Replacement, 1, false};
    return {codePoint, length, true};
}

std::optional<std::string> utf8ToCp1250(std::string_view utf8, std::string& out)
{
    // Enough for the whole result, as every character of one or more bytes becomes a single byte.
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
        const Utf8Char c = utf8CharAt(utf8, at);
        if (!c.wellFormed) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(utf8[at])));
            return std::string("not UTF-8 text (the byte ") + byte + ")";
        }
        const auto stored = unicodeToCp1250(c.codePoint);
        if (!stored)
            return unstorable(utf8.substr(at, c.length), c.codePoint);
        out += static_cast<char>(*stored);
        at += c.length;
    }
    return std::nullopt;
}

}  // namespace szlg::cli
