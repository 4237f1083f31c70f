#include "Import.h"

#include "Audience.h"
#include "CsvForm.h"
#include "Format.h"
#include "JsonForm.h"
#include "Utf8.h"

#include <algorithm>
#include <optional>

namespace szlg::cli {

namespace {

bool isJson(std::string_view bytes)
{
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (bytes[first] == '{' || bytes[first] == '[');
}

std::string count(std::size_t n, const char* what) { return std::to_string(n) + " " + what; }

// Checks the rows that a form's reader found against what the database holds and the file can
// carry, and collects what passes.
class Checker {
public:
    explicit Checker(std::vector<ImportProblem>& problems) : problems_(problems) {}

    void check(const ImportRow& row) { row.header ? checkHeaderLine(row) : checkVerse(row); }
    void checkCounts();
    TBazaWersow build() { return ZbudujBaze(std::move(headers_), verses_); }

private:
    std::optional<std::string> fileText(const ImportRow& row, std::string_view field, std::string_view utf8);
    void checkHeaderLine(const ImportRow& row);
    void checkVerse(const ImportRow& row);
    bool codeReadsBack(const ImportRow& row);
    bool lineReadsBack(const ImportRow& row, const TWidokWersu& verse);
    void problem(const ImportRow& row, std::string reason) { problems_.push_back({row.row, std::move(reason)}); }

    std::vector<ImportProblem>& problems_;
    std::vector<std::string> headers_;
    std::vector<TWersBazy> verses_;
    std::size_t headerRows_ = 0;
    std::size_t verseRows_ = 0;
    std::size_t firstHeaderOver_ = 0;  // the row of the first header line beyond the limit
    std::size_t firstVerseOver_ = 0;
};

// The text in Windows-1250, as the file will hold it; a CR would end the line there and a
// 0x1A the file's data, so that neither reads back.
std::optional<std::string> Checker::fileText(const ImportRow& row, std::string_view field, std::string_view utf8)
{
    std::string bytes;
    if (const auto why = utf8ToCp1250(utf8, bytes)) {
        problem(row, std::string(field) + ": " + *why);
        return std::nullopt;
    }
    if (bytes.find(KoniecLinii[0]) != std::string::npos) {
        problem(row, std::string(field) + ": a carriage return (CR), which would end the line in the file");
        return std::nullopt;
    }
    if (bytes.find(ZnakKoncaDanych) != std::string::npos) {
        problem(row, std::string(field) + ": the control character U+001A, which would end the file's data");
        return std::nullopt;
    }
    return bytes;
}

void Checker::checkHeaderLine(const ImportRow& row)
{
    if (++headerRows_ == MaksLiczbaNaglowkow + 1)
        firstHeaderOver_ = row.row;
    const auto text = fileText(row, "header line", row.text);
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
    headers_.emplace_back(linia->tekst);
}

void Checker::checkVerse(const ImportRow& row)
{
    if (++verseRows_ == MaksLiczbaWersow + 1)
        firstVerseOver_ = row.row;
    const auto verse = fileText(row, "verse", row.text);
    auto rhyme = fileText(row, "rhyme", row.rhyme);
    if (rhyme && rhyme->size() > DlugoscRymu) {
        problem(row, "rhyme: " + count(rhyme->size(), "characters") + ", more than " + std::to_string(DlugoscRymu));
        rhyme.reset();
    } else if (rhyme && rhyme->find('|') != std::string::npos) {
        problem(row, "rhyme: holds \"|\", which ends a rhyme in the file");
        rhyme.reset();
    }
    if (!codeReadsBack(row) || !verse || !rhyme)
        return;
    const auto kod = static_cast<std::uint8_t>(row.mask);
    const auto odbiorca = static_cast<std::uint8_t>(row.audience);
    if (lineReadsBack(row, TWidokWersu{kod, *rhyme, *verse, odbiorca}) && verseRows_ <= MaksLiczbaWersow)
        verses_.push_back(TWersBazy{kod, *rhyme, *verse, odbiorca});
}

// The code number holds genre mask and audience together; a pair that no code number stands
// for would come back as another.
bool Checker::codeReadsBack(const ImportRow& row)
{
    const int code = KodZapisu(static_cast<std::uint8_t>(row.mask), static_cast<std::uint8_t>(row.audience));
    const std::string pair = "genre mask " + std::to_string(row.mask) + " with audience "
                           + std::string(AudienceNames.at(static_cast<std::size_t>(row.audience)));
    if (code > 255) {
        problem(row, pair + " needs the code number " + std::to_string(code) + ", which no line holds");
        return false;
    }
    const KodIOdbiorca back = DekodujKod(static_cast<std::uint8_t>(code));
    if (back.kod != row.mask || back.odbiorca != row.audience) {
        problem(row, pair + " is written as the code number " + std::to_string(code) + ", which reads back as mask "
                         + std::to_string(back.kod) + " with audience " + std::string(AudienceNames.at(back.odbiorca)));
        return false;
    }
    return true;
}

bool Checker::lineReadsBack(const ImportRow& row, const TWidokWersu& verse)
{
    char line[MaksDlugoscLiniiZapisu];
    if (LiniaZapisu(verse, line))
        return true;
    const std::size_t digits = KodZapisu(verse.Kod, verse.Odbiorca) < 100 ? 2 : 3;
    const std::size_t room = DlugoscLiniiWersu - digits - 2;
    if (verse.Wers.size() > room)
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
        problems_.push_back({firstHeaderOver_, count(headerRows_, "header lines") + ", more than "
                                                   + std::to_string(MaksLiczbaNaglowkow) + " (this is the first beyond)"});
    if (firstVerseOver_ != 0)
        problems_.push_back({firstVerseOver_, count(verseRows_, "verses") + ", more than "
                                                  + std::to_string(MaksLiczbaWersow) + " (this is the first beyond)"});
}

}  // namespace

std::variant<TBazaWersow, std::vector<ImportProblem>> importDatabase(std::string_view bytes)
{
    if (bytes.starts_with(Utf8Bom))
        bytes.remove_prefix(Utf8Bom.size());
    ImportRows read = isJson(bytes) ? readJson(bytes) : readCsv(bytes);
    std::vector<ImportProblem> problems = std::move(read.problems);
    Checker checker(problems);
    for (const ImportRow& row : read.rows)
        checker.check(row);
    checker.checkCounts();
    if (problems.empty())
        return checker.build();
    std::stable_sort(problems.begin(), problems.end(),
                     [](const ImportProblem& a, const ImportProblem& b) { return a.row < b.row; });
    return problems;
}

}  // namespace szlg::cli
