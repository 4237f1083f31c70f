/*
 * Drives the window's verse and rhyme fields with pasted and typed text and checks the note that
 * tells which characters a field refused. The first test follows one note through the events that
 * clear it, then goes through its wordings; the second checks that focus and typing move on to
 * another field after a refused paste. Pasted text goes through the application's clipboard, and
 * both tests read the result with note().
 */
#include "TableWindowTest.h"

using namespace Qt::StringLiterals;

namespace {

class FieldNotesTest : public TableWindowTest {};

TEST_F(FieldNotesTest, PastedCharactersThatTheFieldRefusesAreNamedInTheStatusBar)
{
    load(verses(1));
    QLineEdit& verse = edit("Edit1");
    verse.clear();
    QApplication::clipboard()->setText(u"Łódź фΩ ok"_s);
    verse.paste();
    // The spaces on both sides of the refused pair stay, hence two in a row.
    EXPECT_EQ(verse.text(), u"Łódź  ok"_s);
    EXPECT_EQ(note(), u"Pominięto: ф Ω"_s);

    type(verse, u"!"_s);  // the next key takes the note away
    EXPECT_EQ(note(), QString());
    type(verse, u"ф"_s);  // typed as pasted
    EXPECT_EQ(note(), u"Pominięto: ф"_s);
    EXPECT_EQ(verse.text(), u"Łódź  ok!"_s);
    verse.setFocus();
    verse.paste();
    EXPECT_EQ(note(), u"Pominięto: ф Ω"_s);
    edit("Edit2").setFocus();  // and so does going elsewhere
    EXPECT_EQ(note(), QString());
    verse.paste();
    EXPECT_TRUE(QTest::qWaitFor([&] { return note().isEmpty(); }, 8000));  // and the time

    struct Refused {
        const char* field;
        QString pasted;
        QString note;
    };
    // Edit2 holds ten characters: of 13 letters 3 are left over, and of ж with 16 others the ж is
    // refused and 6 find no room.
    const Refused refused[] = {
        {"Edit2", u"a|b"_s, u"Pominięto: |"_s},
        {"Edit2", u"abcdefghijklm"_s, u"Pominięto 3 znaki: brak miejsca w polu"_s},
        {"Edit1", u"a\tb\u200bc"_s, u"Pominięto: U+0009 U+200B"_s},
        {"Edit2", u"ж1234567890xyzwvu"_s, u"Pominięto: ж; brak miejsca na 6 znaków"_s},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.pasted.toStdString());
        QLineEdit& field = edit(r.field);
        field.clear();
        QApplication::clipboard()->setText(r.pasted);
        field.paste();
        EXPECT_EQ(note(), r.note);
    }
    // Saves, so that the load has no unsaved change to ask about.
    click("BitBtn2");
    load(verses(2));  // a record shown anew takes the note away
    EXPECT_EQ(note(), QString());
}

// The note lies over no control: a click meant for the rhyme field reaches it, and so does the
// typing after it.
TEST_F(FieldNotesTest, AfterARefusedPasteAClickIntoTheRhymeFieldTypesThere)
{
    load(verses(1));
    QLineEdit& verse = edit("Edit1");
    QLineEdit& rhyme = edit("Edit2");
    verse.setFocus();
    verse.end(false);
    QApplication::clipboard()->setText(u" ф"_s);
    press(Qt::CTRL | Qt::Key_V);
    ASSERT_EQ(note(), u"Pominięto: ф"_s);
    // Read after the paste, which did add the space before ф.
    const QString verseBefore = verse.text();

    QTest::mouseClick(&rhyme, Qt::LeftButton, {}, QPoint(4, rhyme.height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), &rhyme);
    rhyme.end(false);
    type(rhyme, u"zz"_s);

    EXPECT_TRUE(rhyme.text().endsWith(u"zz"_s));
    EXPECT_EQ(verse.text(), verseBefore);
    const QRect noteArea = widget<TStatusBar>("StatusBar1").geometry();
    // A control's geometry is relative to its parent, so it is moved by the parent's place in the
    // form before the comparison.
    for (QWidget* control : {static_cast<QWidget*>(&verse), static_cast<QWidget*>(&rhyme),
                             static_cast<QWidget*>(&button("ForwardButton"))})
        EXPECT_FALSE(
            control->geometry().translated(control->parentWidget()->mapTo(form.get(), QPoint())).intersects(noteArea));
}

}  // namespace
