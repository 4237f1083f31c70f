#include "DatabaseCheck.h"

#include "LineCounter.h"

#include "Format.h"
#include "Load.h"
#include "Save.h"

#include <algorithm>
#include <optional>

namespace szlg::cli {

namespace {

constexpr std::string_view Refused = ": the editor refuses the file";
constexpr auto MaxVerses = static_cast<std::size_t>(MaksLiczbaWersow);
constexpr auto MaxHeaders = static_cast<std::size_t>(MaksLiczbaNaglowkow);

class Checker {
public:
    explicit Checker(std::string_view bytes) : bytes_(bytes), lines_(bytes) {}

    CheckReport run();

private:
    void add(std::size_t line, std::string_view kind, std::string message);
    void checkHeader(std::string_view text, std::size_t line);
    void checkVerse(std::string_view text, std::size_t line);
    void checkLoneLf(const SurowaLinia& raw);
    void checkEndMark(std::size_t bytesFromMark);
    void checkLimits();

    std::string_view bytes_;
    LineCounter lines_;
    CheckReport report_;
    bool loneLfSeen_ = false;
    std::optional<std::size_t> firstVerseOverLimit_;
    std::optional<std::size_t> firstHeaderOverLimit_;
};

CheckReport Checker::run()
{
    CiecieLinii cutter(bytes_);
    while (const auto raw = cutter.nastepna()) {
        const std::size_t line = lines_.lineAt(raw->offset);
        if (JestNaglowkiem(raw->tekst))
            checkHeader(raw->tekst, line);
        else
            checkVerse(raw->tekst, line);
        checkLoneLf(*raw);
    }
    checkEndMark(cutter.bajtyPoZnakuKonca());
    checkLimits();
    std::stable_sort(report_.findings.begin(), report_.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return std::move(report_);
}

void Checker::add(std::size_t line, std::string_view kind, std::string message)
{
    report_.findings.push_back({line, kind, std::move(message)});
}

void Checker::checkHeader(std::string_view text, std::size_t line)
{
    if (++report_.headers == MaxHeaders + 1)
        firstHeaderOverLimit_ = line;
    if (text.front() != '#')
        add(line, "long-line",
            "a line of " + std::to_string(text.size()) + " characters that does not start with \"#\": "
                "read as a header line, not as a verse");
}

void Checker::checkVerse(std::string_view text, std::size_t line)
{
    if (++report_.verses == MaxVerses + 1)
        firstVerseOverLimit_ = line;
    const RozkladWersu parts = RozlozWers(text);
    const TWersBazy record = DekodujWers(text);
    if (!parts.maKod)
        add(line, "no-code",
            "the line does not start with a code number: read with all five genres and audience both");
    if (record.Kod > WszystkieGatunki)
        add(line, "odd-code",
            "code number " + std::to_string(parts.kodLinii) + " is none of the 96 genre/audience "
                "combinations: its genre mask " + std::to_string(record.Kod) + " lies outside the five genres");
    if (!parts.maSeparator && parts.tekst.starts_with('|'))
        add(line, "lone-separator",
            "the text part starts with \"|\" and holds no second \"|\": the verse itself starts with \"|\" "
            "and its rhyme is derived");
    if (parts.rym.size() > DlugoscRymu)
        add(line, "rhyme-cut",
            "the rhyme has " + std::to_string(parts.rym.size()) + " characters: only its first "
                + std::to_string(DlugoscRymu) + " are kept");
    if (parts.rym.empty())
        ++report_.derived;
    // The editor shows the first verse on opening and commits it when it saves.
    const TWersBazy saved = report_.verses == 1 ? ZatwierdzonyBezZmian(record) : record;
    char written[MaksDlugoscLiniiZapisu];
    if (!LiniaZapisu(TWidokWersu{saved.Kod, saved.Rym, saved.Wers, saved.Odbiorca}, written))
        add(line, "too-long-to-save",
            "written back with its code the line is over " + std::to_string(DlugoscLiniiWersu)
                + " characters, and no shorter line reads back as the same verse: the editor will refuse to save "
                  "the file until the verse is shortened");
}

// An LF between lines is skipped like any blank; only one inside a line joins the next line to it.
void Checker::checkLoneLf(const SurowaLinia& raw)
{
    if (loneLfSeen_)
        return;
    const std::size_t at = raw.tekst.find('\n');
    if (at == std::string_view::npos)
        return;
    loneLfSeen_ = true;
    add(lines_.lineAt(raw.offset + at), "lf-line-ends",
        "this line ends with LF alone: the editor reads everything up to the next CR as one line");
}

void Checker::checkEndMark(std::size_t bytesFromMark)
{
    if (bytesFromMark == 0)
        return;
    add(lines_.lineAt(bytes_.size() - bytesFromMark), "end-mark",
        "a 0x1A byte ends the data; the " + std::to_string(bytesFromMark - 1) + " bytes after it are ignored");
}

void Checker::checkLimits()
{
    if (firstVerseOverLimit_)
        add(*firstVerseOverLimit_, "too-large",
            "the file has " + std::to_string(report_.verses) + " verses, more than "
                + std::to_string(MaksLiczbaWersow) + std::string(Refused));
    if (firstHeaderOverLimit_)
        add(*firstHeaderOverLimit_, "too-large",
            "the file has " + std::to_string(report_.headers) + " header lines, more than "
                + std::to_string(MaksLiczbaNaglowkow) + std::string(Refused));
    if (bytes_.size() > MaksRozmiarPliku)
        add(lines_.lineAt(MaksRozmiarPliku), "too-large",
            "the file has " + std::to_string(bytes_.size()) + " bytes, more than "
                + std::to_string(MaksRozmiarPliku / (1024 * 1024)) + " MiB"
                + std::string(Refused));
}

}  // namespace

CheckReport checkDatabase(std::string_view bytes)
{
    return Checker(bytes).run();
}

}  // namespace szlg::cli
