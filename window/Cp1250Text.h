#pragma once

#include <QString>

#include <string>
#include <string_view>

// The verse table holds Windows-1250 bytes; the edit fields hold Unicode.
QString fromCp1250(std::string_view bytes);

// A character that Windows-1250 cannot store becomes "?"; the edit fields refuse such
// characters, so only text from elsewhere can hold one.
std::string toCp1250(const QString& text);
