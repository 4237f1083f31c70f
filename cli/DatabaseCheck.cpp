/*
 * Goes through a database's bytes line by line, reports whatever a load or a later save would
 * treat in an unexpected way, and returns the counts. Each line is judged as a header or a verse,
 * and its own findings go out at once. Findings about limits, lone LFs and the end mark wait in a
 * sorted list until the reading has moved past their line, which keeps them behind that line's own
 * findings.
 */
#include "DatabaseCheck.h"

#include "LineCounter.h"

#include "Format.h"
#include "Load.h"
#include "Rhyme.h"
#include "Save.h"

#include <optional>
#include <string>
#include <vector>

namespace szlg::cli {

using exchange::LineCounter;

namespace {

constexpr std::string_view Refused = ": the editor refuses the file";
constexpr auto MaxVerses = static_cast<std::size_t>(MaksLiczbaWersow);
constexpr auto MaxHeaders = static_cast<std::size_t>(MaksLiczbaNaglowkow);

// Findings that do not belong to the line being read, in the order that they go out among
// those of the same line; every one goes after the findings of the line that it points at.
enum class Later { LoneLf, EndMark, TooManyVerses, TooManyHeaders, TooManyBytes };

// The message is owned because it has to outlast the line that caused it; kind is only a view and
// must point to lasting text such as a literal.
struct LaterFinding {
    std::size_t line;
    Later order;
    std::string_view kind;
    std::string message;
};

struct Counts {
    std::size_t verses = 0;
    std::size_t headers = 0;
};

// Uses a cutter of its own, so the one that run is working with keeps its place.
Counts countLines(std::string_view bytes)
{
    Counts counts;
    CiecieLinii cutter(bytes);
    while (const auto raw = cutter.nastepna())
        ++(JestNaglowkiem(raw->tekst) ? counts.headers : counts.verses);
    return counts;
}

// Keeps a view of the bytes and references to both callbacks, so these must outlive it. The counts
// are not reset, so one Checker does one run.
class Checker {
public:
    Checker(std::string_view bytes, const std::function<void(const Finding&)>& found, const VerseCheck& extra);

    CheckSummary run();

private:
    void add(std::size_t line, std::string_view kind, std::string_view message);
    void addLater(std::size_t line, Later order, std::string_view kind, std::string message);
    void passLaterBefore(std::size_t line);
    void checkHeader(std::string_view text, std::size_t line);
    void checkVerse(std::string_view text, std::size_t line);
    void checkLoneLf(const SurowaLinia& raw);
    void checkEndMark(std::size_t bytesFromMark);
    const Counts& totals();

    std::string_view bytes_;
    const std::function<void(const Finding&)>& found_;
    const VerseCheck& extra_;
    LineCounter lines_;
    CheckSummary summary_;
    bool loneLfSeen_ = false;
    std::vector<LaterFinding> later_;  // a handful at most, sorted by line and order
    std::optional<Counts> totals_;
    // Holds the text of a finding while add passes on a view of it; the next finding that is built
    // here overwrites it.
    std::string message_;
};

Checker::Checker(std::string_view bytes, const std::function<void(const Finding&)>& found, const VerseCheck& extra)
    : bytes_(bytes), found_(found), extra_(extra), lines_(bytes)
{
    // A file of exactly MaksRozmiarPliku bytes passes. That number is also the offset of the first
    // byte too many, so the finding points at the line holding it. The check goes on regardless.
    if (bytes_.size() > MaksRozmiarPliku)
        addLater(LineCounter(bytes_).lineAt(MaksRozmiarPliku), Later::TooManyBytes, "too-large",
                 "the file has " + std::to_string(bytes_.size()) + " bytes, more than "
                     + std::to_string(MaksRozmiarPliku / (1024 * 1024)) + " MiB" + std::string(Refused));
}

CheckSummary Checker::run()
{
    CiecieLinii cutter(bytes_);
    while (const auto raw = cutter.nastepna()) {
        const std::size_t line = lines_.lineAt(raw->offset);
        // Must come before the line's own checks, so that what still waits for earlier lines goes
        // out first.
        passLaterBefore(line);
        if (JestNaglowkiem(raw->tekst))
            checkHeader(raw->tekst, line);
        else
            checkVerse(raw->tekst, line);
        checkLoneLf(*raw);
    }
    // How much follows the mark is asked only once the cutter has reached its end.
    checkEndMark(cutter.bajtyPoZnakuKonca());
    // The largest possible line number lets out everything that still waits.
    passLaterBefore(static_cast<std::size_t>(-1));
    return summary_;
}

void Checker::add(std::size_t line, std::string_view kind, std::string_view message)
{
    found_(Finding{line, kind, message});
}

void Checker::addLater(std::size_t line, Later order, std::string_view kind, std::string message)
{
    auto at = later_.begin();
    while (at != later_.end() && (at->line < line || (at->line == line && at->order < order)))
        ++at;
    later_.insert(at, LaterFinding{line, order, kind, std::move(message)});
}

void Checker::passLaterBefore(std::size_t line)
{
    std::size_t passed = 0;
    for (; passed < later_.size() && later_[passed].line < line; ++passed)
        add(later_[passed].line, later_[passed].kind, later_[passed].message);
    later_.erase(later_.begin(), later_.begin() + static_cast<std::ptrdiff_t>(passed));
}

// The limit findings say how many there are in the whole file, so the first one counts ahead.
const Counts& Checker::totals()
{
    // Counted on first need and then kept, so a file over both limits is counted ahead only once.
    if (!totals_)
        totals_ = countLines(bytes_);
    return *totals_;
}

void Checker::checkHeader(std::string_view text, std::size_t line)
{
    // Testing for exactly one past the limit reports it once, at the first header line too many,
    // and not again for each one after it.
    if (++summary_.headers == MaxHeaders + 1)
        addLater(line, Later::TooManyHeaders, "too-large",
                 "the file has " + std::to_string(totals().headers) + " header lines, more than "
                     + std::to_string(MaksLiczbaNaglowkow) + std::string(Refused));
    // JestNaglowkiem can also take a line without "#", which a reader of the file could well
    // mistake for a verse.
    if (text.front() != '#') {
        message_ = "a line of " + std::to_string(text.size())
                   + " characters that does not start with \"#\": read as a header line, not as a verse";
        add(line, "long-line", message_);
    }
}

void Checker::checkVerse(std::string_view text, std::size_t line)
{
    if (++summary_.verses == MaxVerses + 1)
        addLater(line, Later::TooManyVerses, "too-large",
                 "the file has " + std::to_string(totals().verses) + " verses, more than "
                     + std::to_string(MaksLiczbaWersow) + std::string(Refused));
    const RozkladWersu parts = RozlozWers(text);
    // The record as a load decodes it, from the parts already split rather than splitting again.
    const KodIOdbiorca code = DekodujKod(parts.kodLinii);
    TWersBazy record{code.kod, parts.rym, parts.wers, code.odbiorca};
    if (record.Rym.empty())
        record.Rym = WyznaczRym(record.Wers);
    if (!parts.maKod)
        add(line, "no-code", "the line does not start with a code number: read with all five genres and audience both");
    // The 96 are the 32 masks that five genres allow, times three audiences. A higher mask has a
    // bit that stands for none of the genres.
    if (record.Kod > WszystkieGatunki) {
        message_ = "code number " + std::to_string(parts.kodLinii)
                   + " is none of the 96 genre/audience combinations: its genre mask " + std::to_string(record.Kod)
                   + " lies outside the five genres";
        add(line, "odd-code", message_);
    }
    if (!parts.maSeparator && parts.tekst.starts_with(SeparatorPola))
        add(line, "lone-separator",
            "the text part starts with \"|\" and holds no second \"|\": the verse itself starts with \"|\" "
            "and its rhyme is derived");
    // Looks at the split part and not at the record, whose rhyme may by now be cut or derived:
    // only the part shows the full length and whether the file gives a rhyme at all.
    if (parts.rym.size() > DlugoscRymu) {
        message_ = "the rhyme has " + std::to_string(parts.rym.size()) + " characters: only its first "
                   + std::to_string(DlugoscRymu) + " are kept";
        add(line, "rhyme-cut", message_);
    }
    if (parts.rym.empty())
        ++summary_.derived;
    // The editor shows the first verse on opening and commits it when it saves.
    const TWersBazy saved = summary_.verses == 1 ? ZatwierdzonyBezZmian(record) : record;
    char written[MaksDlugoscLiniiZapisu];
    // Only whether a line can be written counts here; the text in the buffer is not used.
    if (!LiniaZapisu(TWidokWersu{saved.Kod, saved.Rym, saved.Wers, saved.Odbiorca}, written)) {
        message_ = "written back with its code the line is over " + std::to_string(DlugoscLiniiWersu)
                   + " characters, and no shorter line reads back as the same verse: the editor will refuse to save "
                     "the file until the verse is shortened";
        add(line, "too-long-to-save", message_);
    }
    // The extra check is optional, and an empty std::function would throw if called. It gets the
    // verse as loaded, not as committed.
    if (extra_)
        extra_(record.Wers.view(), line);
}

// An LF between lines is skipped like any blank; only one inside a line joins the next line to it.
void Checker::checkLoneLf(const SurowaLinia& raw)
{
    // One finding for the first such LF is enough; a file written with LF throughout would
    // otherwise repeat it.
    if (loneLfSeen_)
        return;
    const std::size_t at = raw.tekst.find('\n');
    if (at == std::string_view::npos)
        return;
    loneLfSeen_ = true;
    // Counts from the LF itself, since the stretch being read may begin on an earlier line.
    addLater(lines_.lineAt(raw.offset + at), Later::LoneLf, "lf-line-ends",
             "this line ends with LF alone: the editor reads everything up to the next CR as one line");
}

void Checker::checkEndMark(std::size_t bytesFromMark)
{
    // The count includes the mark itself, so 0 means that there is none. In a file of 100 bytes,
    // 10 puts the mark at offset 90 with 9 ignored bytes after it.
    if (bytesFromMark == 0)
        return;
    addLater(lines_.lineAt(bytes_.size() - bytesFromMark), Later::EndMark, "end-mark",
             "a 0x1A byte ends the data; the " + std::to_string(bytesFromMark - 1) + " bytes after it are ignored");
}

}  // namespace

CheckSummary checkDatabase(std::string_view bytes, const std::function<void(const Finding&)>& found,
                           const VerseCheck& checkVerse)
{
    return Checker(bytes, found, checkVerse).run();
}

}  // namespace szlg::cli
