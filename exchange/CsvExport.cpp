#include "CsvForm.h"

#include "Audience.h"
#include "Cp1250.h"
#include "Utf8.h"

namespace szlg::exchange {

namespace {

// Quoted whatever it holds: RFC 4180 needs it only for commas, quotes and line breaks, but a
// spreadsheet told to take quoted cells as text then leaves a verse such as "007" alone.
void appendText(std::string& csv, std::string_view cp1250Text)
{
    csv += '"';
    for (const char c : cp1250ToUtf8(cp1250Text)) {
        if (c == '"')
            csv += '"';
        csv += c;
    }
    csv += '"';
}

bool needsMask(const TBazaWersow& baza)
{
    for (int pozycja = 1; pozycja < baza.LiczbaWersow(); ++pozycja)
        if (baza.Baza[pozycja].Kod > WszystkieGatunki)
            return true;
    return false;
}

void appendHeaderRow(std::string& csv, bool withMask)
{
    const std::size_t columns = withMask ? ColumnCount : ColumnMask;
    for (std::size_t column = 0; column < columns; ++column) {
        if (column > 0)
            csv += ',';
        csv += ColumnNames[column];
    }
    csv += "\r\n";
}

void appendHeaderLine(std::string& csv, std::string_view naglowek, bool withMask)
{
    csv += KindHeader;
    csv.append(ColumnVerse - ColumnKind, ',');
    appendText(csv, naglowek);
    if (withMask)
        csv += ',';
    csv += "\r\n";
}

void appendVerse(std::string& csv, int pozycja, const TWidokWersu& w, bool withMask)
{
    csv += KindVerse;
    csv += ',';
    csv += std::to_string(pozycja);
    for (const TGatunek& gatunek : Gatunki) {
        csv += ',';
        if (w.Kod & gatunek.bit)
            csv += '1';
    }
    csv += ',';
    csv += AudienceNames.at(w.Odbiorca);
    csv += ',';
    appendText(csv, w.Rym);
    csv += ',';
    appendText(csv, w.Wers);
    if (withMask) {
        csv += ',';
        if (w.Kod > WszystkieGatunki)
            csv += std::to_string(w.Kod);
    }
    csv += "\r\n";
}

}  // namespace

std::string csvOf(const TBazaWersow& baza)
{
    const bool withMask = needsMask(baza);
    std::string csv(Utf8Bom);
    // A verse row takes some 60 bytes besides its texts, which UTF-8 makes a little longer.
    csv.reserve(baza.Baza.bajty().size() * 2 + static_cast<std::size_t>(baza.LiczbaWersow()) * 60);
    appendHeaderRow(csv, withMask);
    for (const std::string& naglowek : baza.Naglowki)
        appendHeaderLine(csv, naglowek, withMask);
    for (int pozycja = 1; pozycja < baza.LiczbaWersow(); ++pozycja)
        appendVerse(csv, pozycja, baza.Baza[pozycja], withMask);
    return csv;
}

}  // namespace szlg::exchange
