#include "Import.h"

#include "Audience.h"
#include "CsvForm.h"
#include "Format.h"
#include "JsonForm.h"
#include "Utf8.h"

#include <algorithm>
#include <optional>

namespace szlg::exchange {

namespace {

bool isJson(std::string_view bytes)
{
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (bytes[first] == '{' || bytes[first] == '[');
}

// What decides how a text is checked: is it all ASCII (most texts are, and need no conversion),
// and does it hold a CR or a 0x1A. Both are ASCII, the same byte in UTF-8 as in Windows-1250,
// and the library's own searches find them fastest.
struct Survey {
    bool ascii;
    bool endsLineOrData;
};

// The library's searches for the two bytes, and the ASCII test a word at a time: a loop over
// every byte took a fifth of the import of a file of long header lines.
Survey survey(std::string_view text)
{
    const bool ends = text.find(KoniecLinii.front()) != std::string_view::npos
                      || text.find(ZnakKoncaDanych) != std::string_view::npos;
    return {asciiPrefix(text) == text.size(), ends};
}

std::string count(std::size_t n, const char* what)
{
    return std::to_string(n) + " " + what;
}

// Checks each row that a form's reader finds against what the database holds and the file can
// carry, collecting what passes and the first problems.
class Checker final : public ImportSink {
public:
    Checker()
    {
        verses_.reserve(MaksLiczbaWersow);
        rows_.reserve(MaksLiczbaWersow);
        positions_.reserve(MaksLiczbaWersow);
        derived_.reserve(MaksLiczbaWersow);
    }

    void row(const ImportRow& row) override { row.header ? checkHeaderLine(row) : checkVerse(row); }
    void problem(std::size_t row, std::string reason) override { problems_.add(row, std::move(reason)); }
    void problem(const ImportRow& row, const std::string& reason) { problems_.add(row.row, elementOf(row) + reason); }
    void checkCounts();

    ImportProblems& problems() { return problems_; }
    ImportedDatabase build()
    {
        return {ZbudujBaze(std::move(headers_), verses_), std::move(rows_), std::move(positions_), std::move(derived_)};
    }

private:
    std::optional<std::string_view> fileText(const ImportRow& row, std::string_view field, std::string_view utf8,
                                             std::string& converted);
    void checkHeaderLine(const ImportRow& row);
    void keepHeaderLine(const ImportRow& row, std::string_view text);
    void checkVerse(const ImportRow& row);
    bool codeReadsBack(const ImportRow& row, std::uint8_t mask);
    bool lineReadsBack(const ImportRow& row, const TWidokWersu& verse);

    ImportProblems problems_;
    std::vector<std::string> headers_;
    std::size_t headerBytes_ = 0;  // of the header lines kept, as the file will hold them
    std::vector<TWersBazy> verses_;
    std::vector<std::size_t> rows_;
    std::vector<std::size_t> positions_;
    std::vector<bool> derived_;
    std::string text_;  // the texts of the row being checked converted to Windows-1250, when not ASCII
    std::string rhyme_;
    std::size_t headerRows_ = 0;
    std::size_t verseRows_ = 0;
    std::size_t firstHeaderOver_ = 0;  // the row of the first header line beyond the limit
    std::size_t firstVerseOver_ = 0;
};

// The text in Windows-1250, as the file will hold it; a CR would end the line there and a
// 0x1A the file's data, so that neither reads back. ASCII is the same bytes in both and is
// not copied.
std::optional<std::string_view> Checker::fileText(const ImportRow& row, std::string_view field, std::string_view utf8,
                                                  std::string& converted)
{
    const Survey text = survey(utf8);
    if (text.endsLineOrData) {
        if (*std::find_if(utf8.begin(), utf8.end(), JestZnakiemKonca) == ZnakKoncaDanych)
            problem(row, std::string(field) + ": the control character U+001A, which would end the file's data");
        else
            problem(row, std::string(field) + ": a carriage return (CR), which would end the line in the file");
        return std::nullopt;
    }
    if (utf8.size() > (text.ascii ? LongestText : LongestTextUtf8)) {
        problem(row, std::string(field) + ": more than the " + std::to_string(MaksRozmiarPliku >> 20)
                         + " MiB that the editor opens");
        return std::nullopt;
    }
    if (text.ascii)
        return utf8;
    converted.clear();
    if (const auto why = utf8ToCp1250(utf8, converted)) {
        problem(row, std::string(field) + ": " + *why);
        return std::nullopt;
    }
    return converted;
}

void Checker::checkHeaderLine(const ImportRow& row)
{
    if (++headerRows_ == MaksLiczbaNaglowkow + 1)
        firstHeaderOver_ = row.row;
    const auto text = fileText(row, "header line", row.text, text_);
    if (!text)
        return;
    // A load skips blanks and control bytes before every line: the header is what remains.
    CiecieLinii linie(*text);
    const auto linia = linie.nastepna();
    if (!linia || !JestNaglowkiem(linia->tekst)) {
        problem(row, "header line: would read back as a verse: it must start with \"#\" or be longer than "
                         + std::to_string(DlugoscLiniiWersu) + " characters");
        return;
    }
    keepHeaderLine(row, linia->tekst);
}

// Only what a file can hold is kept: the lines beyond the limits are counted, and header lines
// long enough to make the file larger than the editor opens are refused at the first of them.
void Checker::keepHeaderLine(const ImportRow& row, std::string_view text)
{
    if (headerRows_ > MaksLiczbaNaglowkow || headerBytes_ > MaksRozmiarPliku)
        return;
    headerBytes_ += text.size() + KoniecLinii.size();
    if (headerBytes_ > MaksRozmiarPliku) {
        problem(row, "header lines: more than the " + std::to_string(MaksRozmiarPliku >> 20)
                         + " MiB that the editor opens, up to this one");
        return;
    }
    headers_.emplace_back(text);
}

void Checker::checkVerse(const ImportRow& row)
{
    if (++verseRows_ == MaksLiczbaWersow + 1)
        firstVerseOver_ = row.row;
    const auto verse = fileText(row, "verse", row.text, text_);
    auto rhyme = fileText(row, "rhyme", row.rhyme, rhyme_);
    if (rhyme && rhyme->size() > DlugoscRymu) {
        problem(row, "rhyme: " + count(rhyme->size(), "characters") + ", more than " + std::to_string(DlugoscRymu));
        rhyme.reset();
    } else if (rhyme && rhyme->find(SeparatorPola) != std::string_view::npos) {
        problem(row, "rhyme: holds \"|\", which ends a rhyme in the file");
        rhyme.reset();
    }
    // The first verse is on screen when the database opens, and the save writes it as the
    // genre boxes show it: its line is judged with that mask.
    const auto mask = static_cast<std::uint8_t>(row.mask);
    const std::uint8_t written = verseRows_ == 1 ? MaskaPokazana(mask) : mask;
    if (!codeReadsBack(row, written) || !verse || !rhyme)
        return;
    const auto audience = static_cast<std::uint8_t>(row.audience);
    if (lineReadsBack(row, {written, *rhyme, *verse, audience}) && verseRows_ <= MaksLiczbaWersow) {
        verses_.push_back({mask, *rhyme, *verse, audience});
        rows_.push_back(row.row);
        positions_.push_back(row.position);
        derived_.push_back(rhyme->empty());
    }
}

// The code number holds genre mask and audience together; a pair that no code number stands
// for would come back as another. A load reads the code field as the line's first two
// characters, so a code number from 100 on is written as another field (`PoleKodu`): a sign,
// "-1" to "-9", which reads back as its mask, or the genres that the editor's boxes show, which
// does not.
bool Checker::codeReadsBack(const ImportRow& row, std::uint8_t mask)
{
    const auto audience = static_cast<std::uint8_t>(row.audience);
    const int code = KodZapisu(mask, audience);
    const TPoleKodu field = PoleKodu(mask, audience);
    const KodIOdbiorca back = DekodujKod(static_cast<std::uint8_t>(code < 100 ? code : 0));
    if (field.rodzaj == TPoleKodu::Rodzaj::ZeZnakiem
        || (code < 100 && back.kod == mask && back.odbiorca == row.audience))
        return true;
    const std::string pair =
        "genre mask " + std::to_string(row.mask) + " with audience " + std::string(AudienceNames.at(audience));
    if (code > 255) {
        problem(row, pair + " needs the code number " + std::to_string(code) + ", which no line holds");
        return false;
    }
    if (code < 100) {
        problem(row, pair + " is written as the code number " + std::to_string(code) + ", which reads back as mask "
                         + std::to_string(back.kod) + " with audience " + std::string(AudienceNames.at(back.odbiorca)));
        return false;
    }
    problem(row, pair + " has no two-digit code number: a save writes its code field as \""
                     + std::string(field.znaki, 2) + "\", the genres that the editor's boxes show");
    return false;
}

// What a save writes of the verse decides, as it decides for the editor; the reason is told here.
bool Checker::lineReadsBack(const ImportRow& row, const TWidokWersu& verse)
{
    const TUkladWersu layout = UkladWersu(verse);
    if (layout.miesciSie())
        return true;
    const std::size_t room = layout.miejsce;
    if (layout.rodzaj == TUkladWersu::Rodzaj::ZaDlugiWers)
        problem(row, "verse: " + count(verse.Wers.size(), "characters") + ", more than the " + std::to_string(room)
                         + " that fit in a line beside the code");
    else
        problem(row, "rhyme and verse: " + count(verse.Rym.size() + verse.Wers.size(), "characters")
                         + " together, more than the " + std::to_string(room)
                         + " that fit in a line; with the rhyme empty, it is derived from the verse");
    return false;
}

void Checker::checkCounts()
{
    if (firstHeaderOver_ != 0)
        problem(firstHeaderOver_, count(headerRows_, "header lines") + ", more than "
                                      + std::to_string(MaksLiczbaNaglowkow) + " (this is the first beyond)");
    if (firstVerseOver_ != 0)
        problem(firstVerseOver_, count(verseRows_, "verses") + ", more than " + std::to_string(MaksLiczbaWersow)
                                     + " (this is the first beyond)");
}

// Spreadsheets and editors on Windows offer UTF-16 beside UTF-8; either byte-order mark gives
// it away, and so does a NUL beside an ASCII character at the start.
bool isUtf16(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return true;
    return bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0');
}

}  // namespace

void ImportProblems::add(std::size_t row, std::string reason)
{
    ++count;
    if (first.size() == Kept && row >= first.back().row)
        return;
    const auto at = std::upper_bound(first.begin(), first.end(), row,
                                     [](std::size_t r, const ImportProblem& p) { return r < p.row; });
    first.insert(at, {row, std::move(reason)});
    if (first.size() > Kept)
        first.pop_back();
}

bool isExchangeForm(std::string_view bytes)
{
    if (isUtf16(bytes))
        return true;
    if (bytes.starts_with(Utf8Bom))
        bytes.remove_prefix(Utf8Bom.size());
    if (isJson(bytes))
        return true;
    const std::string_view firstRow = bytes.substr(0, bytes.find_first_of("\r\n"));
    for (std::size_t at = 0; at <= firstRow.size();) {
        const std::size_t comma = std::min(firstRow.find(',', at), firstRow.size());
        const std::string_view cell = firstRow.substr(at, comma - at);
        if (cell == ColumnNames[ColumnKind] || cell == "\"" + std::string(ColumnNames[ColumnKind]) + "\"")
            return true;
        at = comma + 1;
    }
    return false;
}

std::variant<ImportedDatabase, ImportProblems> importFile(std::string_view bytes)
{
    Checker checker;
    if (isUtf16(bytes)) {
        checker.problem(1, "UTF-16 text: save it as UTF-8");
        return std::move(checker.problems());
    }
    if (bytes.starts_with(Utf8Bom))
        bytes.remove_prefix(Utf8Bom.size());
    if (isJson(bytes))
        readJson(bytes, checker);
    else
        readCsv(bytes, checker);
    checker.checkCounts();
    if (checker.problems().count == 0)
        return checker.build();
    return std::move(checker.problems());
}

std::variant<TBazaWersow, std::vector<ImportProblem>> importDatabase(std::string_view bytes)
{
    auto imported = importFile(bytes);
    if (auto* problems = std::get_if<ImportProblems>(&imported))
        return std::move(problems->first);
    return std::move(std::get<ImportedDatabase>(imported).baza);
}

}  // namespace szlg::exchange
