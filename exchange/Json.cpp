#include "Json.h"

#include "Utf8.h"

#include "Cp1250.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace szlg::exchange {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool isPlainAscii(char c)
{
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

// One character, given as its code point and its UTF-8 bytes.
void appendJsonChar(std::string& out, char32_t c, std::string_view utf8)
{
    switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
        char escape[7];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
        out += escape;
        return;
    }
    out += utf8;
}

// Each Windows-1250 byte as it stands inside a JSON string: a database's texts are long enough
// together for the lookup to matter.
struct JsonByte {
    char text[JsonBytesPerCp1250Byte];
    unsigned char size;
};

const std::array<JsonByte, 256>& cp1250Json()
{
    static const std::array<JsonByte, 256> table = [] {
        std::array<JsonByte, 256> bytes{};
        for (std::size_t b = 0; b < bytes.size(); ++b) {
            const char byte = static_cast<char>(b);
            std::string text;
            appendJsonChar(text, cp1250ToUnicode(static_cast<unsigned char>(b)), cp1250ToUtf8({&byte, 1}));
            std::memcpy(bytes[b].text, text.data(), text.size());
            bytes[b].size = static_cast<unsigned char>(text.size());
        }
        return bytes;
    }();
    return table;
}

}  // namespace

char* putJsonChars(char* out, std::string_view cp1250Text)
{
    const std::array<JsonByte, 256>& table = cp1250Json();
    for (const char byte : cp1250Text) {
        const JsonByte& json = table[static_cast<unsigned char>(byte)];
        std::memcpy(out, json.text, sizeof json.text);
        out += json.size;
    }
    return out;
}

void appendJsonUtf8String(std::string& out, std::string_view text)
{
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        // Most text is plain ASCII, which goes as it is, a run at a time.
        std::size_t plain = at;
        while (plain < text.size() && isPlainAscii(text[plain]))
            ++plain;
        out.append(text, at, plain - at);
        if (plain == text.size())
            break;
        const Utf8Char c = utf8CharAt(text, plain);
        appendJsonChar(out, c.codePoint, c.wellFormed ? text.substr(plain, c.length) : Replacement);
        at = plain + c.length;
    }
    out += '"';
}

}  // namespace szlg::exchange
