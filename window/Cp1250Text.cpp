/*
 * Converts between Windows-1250 bytes and Unicode text, one byte for each character.
 */
#include "Cp1250Text.h"

#include "Cp1250.h"

#include <QList>
#include <QStringView>

QString fromCp1250(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes)  // every character of the code page lies in the BMP
        *out++ = QChar(static_cast<char16_t>(szlg::cp1250ToUnicode(static_cast<unsigned char>(b))));
    return text;
}

std::string toCp1250(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Whole code points, not UTF-16 units: an emoji is a surrogate pair in the QString and becomes
    // one "?", not two.
    for (const uint c : QStringView(text).toUcs4())
        bytes += static_cast<char>(szlg::unicodeToCp1250(static_cast<char32_t>(c)).value_or('?'));
    return bytes;
}
