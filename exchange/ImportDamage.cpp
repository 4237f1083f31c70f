#include "ImportDamage.h"

#include "Cp1250.h"
#include "Genres.h"
#include "SpreadsheetDamage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

namespace szlg::exchange {

namespace {

constexpr std::size_t None = SIZE_MAX;

std::string_view hint(SpreadsheetDamage damage)
{
    switch (damage) {
    case SpreadsheetDamage::Number: return "was the column read as a number? Import the columns as text";
    case SpreadsheetDamage::Date: return "was the column read as a date? Import the columns as text";
    case SpreadsheetDamage::Percent: return "was the column read as a percentage? Import the columns as text";
    case SpreadsheetDamage::Time: return "was the column read as a time? Import the columns as text";
    case SpreadsheetDamage::Money: return "was the column read as a sum of money? Import the columns as text";
    case SpreadsheetDamage::Formula: return "was the cell read as a formula? Import the columns as text";
    case SpreadsheetDamage::Blanks: return "were the blanks at its ends trimmed? Import the columns as text";
    case SpreadsheetDamage::LostLetters: break;
    }
    return "was the file saved in a character set without its letters? Save it as UTF-8";
}

std::string quoted(std::string_view cp1250Text)
{
    return inQuotes(cp1250ToUtf8(cp1250Text));
}

// The first control character of a text, which no field of the editor takes.
std::optional<char32_t> controlCharacter(std::string_view text)
{
    for (const char c : text)
        if (const char32_t u = cp1250ToUnicode(static_cast<unsigned char>(c)); u < 0x20 || (u >= 0x7F && u < 0xA0))
            return static_cast<char32_t>(u);
    return std::nullopt;
}

std::string controlProblem(std::string_view field, char32_t c)
{
    if (c == '\n')
        return std::string(field) + ": a line break (LF), which the file would hold as the end of a line";
    char code[12];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return std::string(field) + ": the control character " + code + ", which the editor's fields refuse";
}

class DamageCheck {
public:
    DamageCheck(const ComparedDatabase& before, const ImportedDatabase& imported, bool keepChanges)
        : before_(before), imported_(imported), keepChanges_(keepChanges),
          sources_(imported.derivedRhymes.size(), None), claimed_(before.verseCount(), false)
    {
    }

    ImportProblems run();

private:
    TWidokWersu oldVerse(std::size_t i) const { return before_.verse(i); }
    TWidokWersu newVerse(std::size_t j) const { return imported_.baza.Baza[static_cast<int>(j) + 1]; }
    std::size_t positionOf(std::size_t j) const
    {
        const std::size_t p = imported_.versePositions[j];
        return p >= 1 && p <= before_.verseCount() ? p - 1 : None;
    }
    void claim(std::size_t j, std::size_t i)
    {
        sources_[j] = i;
        claimed_[i] = true;
    }
    void claimUnchanged();
    void indexUnclaimed();
    std::size_t damagedSource(std::string_view text) const;
    void checkHeaders();
    void checkFirstMask();
    void checkVerse(std::size_t j);
    bool checkPair(std::size_t row, std::string_view field, std::string_view before, std::string_view after);
    void checkVisible(std::size_t row, std::string_view field, std::string_view text);
    void checkControls(std::size_t row, std::string_view field, std::string_view text, std::string_view old);

    const ComparedDatabase& before_;
    const ImportedDatabase& imported_;
    bool keepChanges_;
    std::vector<std::size_t> sources_;  // by imported verse: the old verse of the same text, or None
    std::vector<bool> claimed_;         // by old verse: the source of an imported one
    // The old verses that no imported one keeps, by what a spreadsheet would make of them.
    std::unordered_map<std::string_view, std::size_t> byTrimmed_;
    std::unordered_map<std::string, std::size_t> byAscii_;
    std::vector<std::size_t> values_;
    ImportProblems problems_;
};

ImportProblems DamageCheck::run()
{
    claimUnchanged();
    indexUnclaimed();
    checkHeaders();
    checkFirstMask();
    for (std::size_t j = 0; j < sources_.size(); ++j)
        checkVerse(j);
    return std::move(problems_);
}

// A verse of the same text as an old one is that one, moved or not: first the one its position
// names, then any other that no imported verse took yet.
void DamageCheck::claimUnchanged()
{
    for (std::size_t j = 0; j < sources_.size(); ++j)
        if (const std::size_t i = positionOf(j); i != None && !claimed_[i] && oldVerse(i).Wers == newVerse(j).Wers)
            claim(j, i);
    std::unordered_map<std::string_view, std::vector<std::size_t>> byText;
    for (std::size_t i = before_.verseCount(); i-- > 0;)
        if (!claimed_[i])
            byText[oldVerse(i).Wers].push_back(i);
    for (std::size_t j = 0; j < sources_.size(); ++j) {
        if (sources_[j] != None)
            continue;
        const auto found = byText.find(newVerse(j).Wers);
        if (found == byText.end() || found->second.empty())
            continue;
        claim(j, found->second.back());
        found->second.pop_back();
    }
}

void DamageCheck::indexUnclaimed()
{
    for (std::size_t i = 0; i < before_.verseCount(); ++i) {
        if (claimed_[i])
            continue;
        const std::string_view text = oldVerse(i).Wers;
        if (trimmed(text) != text)
            byTrimmed_.emplace(trimmed(text), i);
        if (const std::string ascii = asSavedInAscii(text); ascii != text)
            byAscii_.emplace(ascii, i);
        if (readsAsAValue(text))
            values_.push_back(i);
    }
}

// The old verse, of those that no imported verse kept, that a spreadsheet would have rewritten
// as this text, if any.
std::size_t DamageCheck::damagedSource(std::string_view text) const
{
    if (const auto found = byTrimmed_.find(trimmed(text)); found != byTrimmed_.end())
        return found->second;
    if (const auto found = byAscii_.find(std::string(text)); found != byAscii_.end())
        return found->second;
    for (const std::size_t i : values_)
        if (spreadsheetDamage(oldVerse(i).Wers, text))
            return i;
    return None;
}

// Header lines take no spreadsheet's formats, but a line break in one would cut it in two.
void DamageCheck::checkHeaders()
{
    const auto& old = before_.headers();
    for (const std::string& header : imported_.baza.Naglowki)
        if (header.find('\n') != std::string::npos && std::find(old.begin(), old.end(), header) == old.end())
            problems_.add(1, "header line " + quoted(header.substr(0, header.find('\n')))
                                 + ": a line break (LF), which the file would hold as the end of a line");
}

// The editor shows the first verse's genres in its five boxes and saves what they show, so that a
// mask beyond them comes back as all five: kept where the old first verse had that mask too, as
// opening and saving it would, and refused where it is new.
void DamageCheck::checkFirstMask()
{
    if (sources_.empty())
        return;
    const std::uint8_t mask = newVerse(0).Kod;
    if (mask <= WszystkieGatunki || (before_.verseCount() > 0 && oldVerse(0).Kod == mask))
        return;
    problems_.add(imported_.verseRows[0], "genre mask " + std::to_string(mask)
                                              + " of the first verse, which the editor shows in its five boxes and "
                                                "saves as "
                                              + std::to_string(MaskaPokazana(mask))
                                              + ": give the first verse a mask from 0 to 31");
}

void DamageCheck::checkVerse(std::size_t j)
{
    const std::size_t row = imported_.verseRows[j];
    const TWidokWersu now = newVerse(j);
    std::size_t source = sources_[j];
    bool damaged = false;
    if (source == None) {
        source = positionOf(j);
        if (source == None || !checkPair(row, "verse", oldVerse(source).Wers, now.Wers)) {
            if (const std::size_t found = damagedSource(now.Wers); found != None)
                source = found;
            damaged = source != None && checkPair(row, "verse", oldVerse(source).Wers, now.Wers);
        } else {
            damaged = true;
        }
    }
    const TWidokWersu old = source != None ? oldVerse(source) : TWidokWersu{};
    const bool rhymeGiven = !imported_.derivedRhymes[j];
    checkControls(row, "verse", now.Wers, old.Wers);
    if (rhymeGiven)
        checkControls(row, "rhyme", now.Rym, old.Rym);
    if (keepChanges_)
        return;
    if (!damaged && now.Wers != old.Wers)
        checkVisible(row, "verse", now.Wers);
    if (rhymeGiven && now.Rym != old.Rym && !checkPair(row, "rhyme", old.Rym, now.Rym))
        checkVisible(row, "rhyme", now.Rym);
}

bool DamageCheck::checkPair(std::size_t row, std::string_view field, std::string_view before, std::string_view after)
{
    const auto damage = spreadsheetDamage(before, after);
    if (!damage)
        return false;
    if (!keepChanges_)
        problems_.add(row, std::string(field) + " " + quoted(before) + " became " + quoted(after) + ": "
                               + std::string(hint(*damage)) + ", or pass --keep-changes");
    return true;
}

void DamageCheck::checkVisible(std::size_t row, std::string_view field, std::string_view text)
{
    const auto damage = visibleDamage(text);
    if (!damage)
        return;
    if (*damage == VisibleDamage::ErrorValue)
        problems_.add(row, std::string(field) + " " + quoted(text)
                               + ": a spreadsheet's error value, not a text: were the cells read as formulas? Import "
                                 "the columns as text, or pass --keep-changes");
    else
        problems_.add(row, std::string(field) + " " + quoted(text)
                               + ": a \"?\" inside a word: was the file saved in a character set without its "
                                 "letters? Save it as UTF-8, or pass --keep-changes");
}

// A text that the old database held just so is kept as it was, whatever it holds.
void DamageCheck::checkControls(std::size_t row, std::string_view field, std::string_view text, std::string_view old)
{
    if (text == old)
        return;
    if (const auto c = controlCharacter(text))
        problems_.add(row, controlProblem(field, *c));
}

}  // namespace

ImportProblems importDamage(const ComparedDatabase& before, const ImportedDatabase& imported, bool keepChanges)
{
    return DamageCheck(before, imported, keepChanges).run();
}

}  // namespace szlg::exchange
