/*
 * Decodes UTF-8 and turns it into Windows-1250 bytes. utf8ToCp1250() copies runs of ASCII found by
 * asciiPrefix(), decodes two-byte characters in place and leaves the rest, with every refusal, to
 * utf8CharAt(); a table built on first use from cp1250ToUnicode() then gives the byte.
 * wholeCharacters() stands apart: it tells a caller who holds text in pieces where a piece can be
 * cut.
 */
#include "Utf8.h"

#include "Cp1250.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace szlg::exchange {

namespace {

// Text may hold a genuine U+FFFD, so wellFormed and not this value tells whether the decoding
// failed.
constexpr char32_t Replacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The number has at least four digits, as in U+4E2D, and more where needed, as in U+1F600; the
// buffer has room for the longest, U+10FFFF.
std::string unstorable(std::string_view character, char32_t codePoint)
{
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
    return "\"" + std::string(character) + "\" (" + number + ") cannot be stored in Windows-1250";
}

}  // namespace

// A refused sequence takes one byte whatever its lead promised, so that a caller can go on at the
// next byte and lose no good character after it. For E2 82 AC the lead gives 2, and two shifts by
// six bits make it 0x20AC.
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
        // Left here are stray continuation bytes, C0 and C1, which could only start overlong
        // forms, and F5 upwards, which would exceed U+10FFFF.
        return {Replacement, 1, false};
    }
    // Checked before the loop so that it cannot read past the end; the subtraction relies on at
    // lying within text.
    if (text.size() - at < length)
        return {Replacement, 1, false};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte))
            return {Replacement, 1, false};
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // Some bad sequences have a valid lead: E0 80 80 gives 0, below 0x800; ED A0 80 gives the
    // surrogate D800; F4 90 80 80 gives 0x110000.
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {Replacement, 1, false};
    return {codePoint, length, true};
}

namespace {

// Every character that Windows-1250 stores lies below U+2200: a table of them, by code point,
// finds the byte for one in a step. -1 marks a character that it cannot store.
constexpr char32_t TableEnd = 0x2200;

// The entries are 16 bits wide because they hold 0 to 255 and -1 as well.
const std::array<std::int16_t, TableEnd>& cp1250Bytes()
{
    static const std::array<std::int16_t, TableEnd> table = [] {
        std::array<std::int16_t, TableEnd> bytes;
        bytes.fill(-1);
        // Turns the byte-to-character function round; the test against TableEnd keeps the index
        // within the array.
        for (int byte = 0; byte < 256; ++byte)
            if (const char32_t c = cp1250ToUnicode(static_cast<unsigned char>(byte)); c < TableEnd)
                bytes[c] = static_cast<std::int16_t>(byte);
        return bytes;
    }();
    return table;
}

}  // namespace

std::size_t asciiPrefix(std::string_view text)
{
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    std::size_t at = 0;
    for (std::uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
        // Copied rather than read through a cast pointer, since the text need not be aligned for a
        // 64-bit word.
        std::memcpy(&word, text.data() + at, sizeof word);
        if (word & HighBits)
            break;
    }
    // Finds the exact byte in the word that stopped the loop, and covers the last bytes when fewer
    // than eight remain.
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    return at;
}

std::size_t wholeCharacters(std::string_view text)
{
    const std::size_t count = text.size();
    // Three bytes back are enough, as a cut sequence has at most three of its four. A text ending
    // in E2 82 meets the lead at back = 2, needs 3 and is cut before it.
    for (std::size_t back = 1; back <= 3 && back <= count; ++back) {
        const auto byte = static_cast<unsigned char>(text[count - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? count - back : count;
    }
    // No lead in reach: the text is empty, or ends in a complete four-byte character or in stray
    // bytes, and nothing is held back.
    return count;
}

// On failure out is cut back to what it held on entry. The text must not be a view into out, which
// may move when resized. A byte-order mark has to be removed beforehand: U+FEFF lies beyond the
// table and would be refused.
std::optional<std::string> utf8ToCp1250(std::string_view utf8, std::string& out)
{
    const std::array<std::int16_t, TableEnd>& table = cp1250Bytes();
    const std::size_t start = out.size();
    out.resize(start + utf8.size());  // never more bytes than the UTF-8 has
    char* to = out.data() + start;
    for (std::size_t at = 0; at < utf8.size();) {
        // ASCII, most of any text here, goes across in runs.
        const std::size_t ascii = at + asciiPrefix(utf8.substr(at));
        to = std::copy(utf8.begin() + static_cast<std::ptrdiff_t>(at),
                       utf8.begin() + static_cast<std::ptrdiff_t>(ascii), to);
        at = ascii;
        if (at == utf8.size())
            break;
        // The Polish letters take two bytes: those are decoded here, the rest by the general rule.
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // Two bytes reach U+07FF at most, so the table needs no range check here: C5 82 gives (5
        // << 6) | 2 = 0x142. A character without a byte falls through to the general rule, which
        // words the refusal.
        if (lead >= 0xC2 && lead <= 0xDF && at + 1 < utf8.size() && isContinuation(utf8[at + 1])) {
            const char32_t codePoint = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[at + 1]) & 0x3Fu);
            if (table[codePoint] >= 0) {
                *to++ = static_cast<char>(table[codePoint]);
                at += 2;
                continue;
            }
        }
        const Utf8Char c = utf8CharAt(utf8, at);
        if (!c.wellFormed) {
            out.resize(start);
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(utf8[at])));
            return std::string("not UTF-8 text (the byte ") + byte + "): save the file as UTF-8";
        }
        // The range is tested first, as a larger code point would index past the table.
        if (c.codePoint >= TableEnd || table[c.codePoint] < 0) {
            out.resize(start);
            return unstorable(utf8.substr(at, c.length), c.codePoint);
        }
        *to++ = static_cast<char>(table[c.codePoint]);
        at += c.length;
    }
    // Drops the spare room left by characters that took fewer bytes than in UTF-8.
    out.resize(static_cast<std::size_t>(to - out.data()));
    return std::nullopt;
}

}  // namespace szlg::exchange
