#include "Json.h"

#include "Cp1250.h"

#include <cstdio>

namespace szlg::cli {

std::string jsonUtf8String(std::string_view utf8Text)
{
    std::string out = "\"";
    for (const char c : utf8Text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string jsonString(std::string_view cp1250Text)
{
    return jsonUtf8String(cp1250ToUtf8(cp1250Text));
}

}  // namespace szlg::cli
