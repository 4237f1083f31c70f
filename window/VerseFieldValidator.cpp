/*
 * Judges an edit by comparing the field's text before and after it, so that only what was added
 * can be refused. Typed characters are tried out in eventFilter before the field sees them, while
 * a paste reaches validate from the field itself. Both ways end in validate, which shortens the
 * input in place and passes the losses to the note. lastText_ has to follow the field for the
 * comparison to hold.
 */
#include "VerseFieldValidator.h"

#include "Cp1250.h"
#include "FieldHistory.h"
#include "RefusedNote.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QList>

#include <algorithm>

namespace {

struct Edit {
    qsizetype keptBefore;  // characters of the old text in front of the change
    qsizetype keptAfter;   // and behind it
};

// Takes the longest common front, then the longest common back that does not overlap it. From
// "kot" to "koot" gives 2 and 1, so one "o" was added. From "aa" to "aaa" the front is 2 and the
// limit leaves 0 for the back; without it the same letters would count twice.
Edit editBetween(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype front = 0;
    while (front < shorter && before[front] == after[front])
        ++front;
    qsizetype back = 0;
    while (back < shorter - front && before[before.size() - 1 - back] == after[after.size() - 1 - back])
        ++back;
    return {front, back};
}

}  // namespace

VerseFieldValidator::VerseFieldValidator(QLineEdit& field, const QLineEdit& partner, Field kind)
    : QValidator(&field), field_(field), partner_(partner), refusesBar_(kind == Field::Rhyme),
      ownRoom_(static_cast<int>(kind == Field::Rhyme ? szlg::DlugoscRymu : szlg::DlugoscWersu)), lastText_(field.text())
{
    // textChanged comes for setText too, so text shown by the program becomes the base for the
    // next edit.
    connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) { lastText_ = text; });
    note_ = new RefusedNote(field);
    field.installEventFilter(this);
}

bool VerseFieldValidator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &field_ || event->type() != QEvent::KeyPress || field_.isReadOnly())
        return QValidator::eventFilter(watched, event);
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed.isEmpty() || !std::ranges::all_of(typed, [](QChar c) { return c.isPrint(); }))
        return false;  // an editing key, which the field handles itself
    // The text as it would be after the key: the selection replaced, or the character put in at
    // the cursor.
    QString input = field_.text();
    const qsizetype at = field_.hasSelectedText() ? field_.selectionStart() : field_.cursorPosition();
    input.replace(at, field_.selectedText().size(), typed);
    int pos = static_cast<int>(at + typed.size());
    validate(input, pos);
    return input == field_.text();  // nothing of it taken: the note says so
}

QValidator::State VerseFieldValidator::validate(QString& input, int& pos) const
{
    const Edit edit = editBetween(lastText_, input);
    const qsizetype addedLength = input.size() - edit.keptBefore - edit.keptAfter;
    const QStringView added = QStringView(input).mid(edit.keptBefore, addedLength);
    const qsizetype kept = edit.keptBefore + edit.keptAfter;
    // With a verse of 90 characters beside it, a rhyme may have min(96 - 90, 10) = 6; if 4 are
    // kept, 2 may be added. Text already over the limit makes this negative, which is passed on as
    // 0: nothing can be added, but deleting still works.
    const qsizetype room = std::min<qsizetype>(TextRoom - partner_.text().size(), ownRoom_) - kept;
    Refusal refusal;
    const QString accepted = acceptedPart(added, static_cast<int>(std::max<qsizetype>(room, 0)), refusal);
    if (accepted.size() != added.size()) {
        input = input.left(edit.keptBefore) + accepted + input.right(edit.keptAfter);
        pos = static_cast<int>(edit.keptBefore + accepted.size());
        note_->refused(refusal.characters, refusal.withoutRoom, input);
    }
    // Any other state would make the field reject the whole edit, and a paste would be lost for
    // one character.
    return Acceptable;
}

bool VerseFieldValidator::accepts(char32_t c) const
{
    return isFieldCharacter(c) && !(refusesBar_ && c == static_cast<char32_t>(szlg::SeparatorPola));
}

QString VerseFieldValidator::acceptedPart(QStringView added, int room, Refusal& refusal) const
{
    QString accepted;
    for (const uint c : added.toUcs4()) {
        const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        // Tested before the room, so a character the field cannot take is named as such even when
        // the field is full.
        if (!accepts(static_cast<char32_t>(c))) {
            if (!refusal.characters.contains(character))
                refusal.characters += character;
        } else if (accepted.size() == room) {
            ++refusal.withoutRoom;
        } else {
            accepted += QChar(static_cast<char16_t>(c));  // every storable character lies in the BMP
        }
    }
    return accepted;
}

bool isFieldCharacter(char32_t c)
{
    return szlg::isStorableInCp1250(c) && QChar::category(c) != QChar::Other_Control;
}

void showUnjudged(QLineEdit& field, const QString& text)
{
    // With the validator in place the new text would be judged as an edit of the old one and could
    // be cut.
    const QValidator* validator = field.validator();
    field.setValidator(nullptr);
    field.setText(text);
    field.setCursorPosition(0);  // Qt leaves it at the end, and a long text would show its end
    field.setValidator(validator);
    if (FieldHistory* history = FieldHistory::of(field))
        history->reset();
}
