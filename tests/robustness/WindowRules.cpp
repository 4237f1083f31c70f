/*
 * Holds the window to rules that must be true after any action, whatever led there. Each rule
 * compares what the widgets show with the form's own state and gives a description of the breach,
 * or an empty string; brokenWindowRule() returns the first breach. Only the text rule needs
 * history: it measures the fields against the texts they had when the record was shown, because a
 * loaded line may hold what typing could not produce.
 */
#include "WindowRules.h"

#include "Cp1250.h"
#include "Editor.h"
#include "Format.h"
#include "StatusBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// A saved verse line holds two code digits and two "|" besides the rhyme and the verse.
constexpr qsizetype TypingRoom = static_cast<qsizetype>(szlg::DlugoscLiniiWersu) - 4;

// The name must belong to a child of this widget type: findChild gives null otherwise, and the
// result is dereferenced at once.
template <typename Widget>
const Widget& child(const TForm1& form, const char* name)
{
    return *form.findChild<Widget*>(QLatin1String(name));
}

std::string positionRule(const TForm1& form)
{
    // A table without verses still has position 1, where the first verse is typed; with three
    // verses the range is 1..3.
    const int last = std::max(1, form.baza().Baza.liczbaWersow());
    const int pozycja = form.stan().Pozycja;
    if (pozycja < 1 || pozycja > last)
        return "Pozycja " + std::to_string(pozycja) + " outside 1.." + std::to_string(last);
    return {};
}

std::string moveButtonRule(const TForm1& form)
{
    const int pozycja = form.stan().Pozycja;
    const int liczbaWersow = form.baza().LiczbaWersow();
    const bool back = pozycja > 1;
    // LiczbaWersow is one more than the number of verses once a database is loaded, and 0 before.
    // With three verses it is 4, so forward is enabled at 1 and 2 and disabled at 3; with 1 or 0
    // no move is possible from position 1.
    const bool forward = pozycja < liczbaWersow - 1;
    const std::pair<const char*, bool> expected[] = {
        {"PierwszyButton", back}, {"BackButton", back}, {"ForwardButton", forward}, {"OstatniButton", forward}};
    for (const auto& [button, enabled] : expected)
        if (child<QPushButton>(form, button).isEnabled() != enabled)
            return std::string(button) + (enabled ? " disabled" : " enabled") + " at Pozycja " + std::to_string(pozycja)
                   + " of LiczbaWersow " + std::to_string(liczbaWersow);
    return {};
}

std::string audienceRule(const TForm1& form)
{
    if (!child<QCheckBox>(form, "K").isChecked() && !child<QCheckBox>(form, "M").isChecked())
        return "both audience boxes cleared";
    return {};
}

std::string statusRule(const TForm1& form)
{
    // A loaded database without verses has LiczbaWersow 1, so it must show OK and position 1, not
    // the dashes.
    const QString expected =
        form.baza().LiczbaWersow() > 0 ? u"Baza: OK Pozycja: %1"_s.arg(form.stan().Pozycja) : u"Baza: -- Pozycja: --"_s;
    const QString status = child<TStatusBar>(form, "StatusBar1").panelText(0);
    if (status != expected)
        return "status \"" + status.toStdString() + "\", not \"" + expected.toStdString() + '"';
    return {};
}

// The count shown is the table's, after every insert, delete and first verse.
std::string countRule(const TForm1& form)
{
    // With nothing loaded the label is not judged.
    if (form.baza().LiczbaWersow() == 0)
        return {};
    const QString expected = u"Wersów: %1"_s.arg(form.baza().Baza.liczbaWersow());
    const QString shown = child<QLabel>(form, "Label2").text();
    if (shown != expected)
        return "\"" + shown.toStdString() + "\", not \"" + expected.toStdString() + '"';
    return {};
}

bool storable(char32_t c, bool rhyme)
{
    // "|" ends the rhyme in a saved line, so it is barred there, while the verse comes last and
    // may hold it: "a|b" passes in Edit1 and fails in Edit2.
    return szlg::isStorableInCp1250(c) && QChar::category(c) != QChar::Other_Control && !(rhyme && c == U'|');
}

// How often each character that may not be typed occurs.
std::map<char32_t, int> unstorable(const QString& text, bool rhyme)
{
    std::map<char32_t, int> found;
    // Goes by code points, so a character made of a surrogate pair is counted once and reported
    // whole.
    for (const uint c : QStringView(text).toUcs4())
        if (!storable(c, rhyme))
            ++found[c];
    return found;
}

std::string typedUnstorable(const QString& now, const QString& shown, const char* field, bool rhyme)
{
    std::map<char32_t, int> allowed = unstorable(shown, rhyme);
    // Counts are compared, not positions: if the record was shown with one such character, keeping
    // or deleting it is fine and a second one is a breach. A character absent from allowed counts
    // as 0 there.
    for (const auto& [c, count] : unstorable(now, rhyme))
        if (count > allowed[c])
            return std::string(field) + " holds U+" + QString::number(c, 16).toUpper().toStdString()
                   + ", which cannot be stored there: \"" + now.toStdString() + '"';
    return {};
}

std::string textRule(const TForm1& form, const ShownTexts& whenShown)
{
    const ShownTexts now = shownTexts(form);
    if (auto broken = typedUnstorable(now.verse, whenShown.verse, "Edit1", false); !broken.empty())
        return broken;
    if (auto broken = typedUnstorable(now.rhyme, whenShown.rhyme, "Edit2", true); !broken.empty())
        return broken;
    // Both fields share one line, so their lengths are added. A record loaded ten characters over
    // TypingRoom may keep those ten but not gain an eleventh; a shorter one may grow up to
    // TypingRoom.
    const qsizetype room = std::max<qsizetype>(TypingRoom, whenShown.verse.size() + whenShown.rhyme.size());
    if (now.verse.size() + now.rhyme.size() > room)
        return "verse and rhyme hold " + std::to_string(now.verse.size() + now.rhyme.size()) + " characters, over "
               + std::to_string(room);
    return {};
}

}  // namespace

// The result must be taken anew whenever the window shows another record, or textRule() would
// judge the new texts by the old record's characters and length.
ShownTexts shownTexts(const TForm1& form)
{
    return {child<QLineEdit>(form, "Edit1").text(), child<QLineEdit>(form, "Edit2").text()};
}

std::string brokenWindowRule(const TForm1& form, const ShownTexts& whenShown)
{
    // The list is built before the loop starts, so all the rules run each time; their order only
    // decides which breach is reported when there are several.
    for (std::string broken : {positionRule(form), moveButtonRule(form), audienceRule(form), statusRule(form),
                               countRule(form), textRule(form, whenShown)})
        if (!broken.empty())
            return broken;
    return {};
}
