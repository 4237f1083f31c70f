/*
 * Walks the text one UTF-8 character at a time, so a character of several bytes is copied or
 * escaped as a whole.
 */
#include "Printable.h"

#include "Utf8.h"

#include <cstdio>

namespace szlg::cli {

using exchange::Utf8Char;
using exchange::utf8CharAt;

namespace {

bool isControl(char32_t c)
{
    // C1 counts by code point: U+009B, two bytes in UTF-8, comes out as \xC2\x9B.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void appendHex(std::string& out, std::string_view bytes)
{
    for (const char byte : bytes) {
        char escape[5];
        // Where char is signed, a byte from 0x80 up would print as a negative int's eight digits
        // without the cast.
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(byte));
        out += escape;
    }
}

}  // namespace

std::string printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = utf8CharAt(text, at);
        const std::string_view bytes = text.substr(at, c.length);
        at += c.length;
        if (c.wellFormed && !isControl(c.codePoint))
            out += bytes;
        else if (c.codePoint == '\n')
            out += "\\n";
        else if (c.codePoint == '\r')
            out += "\\r";
        else if (c.codePoint == '\t')
            out += "\\t";
        else
            appendHex(out, bytes);
    }
    return out;
}

}  // namespace szlg::cli
