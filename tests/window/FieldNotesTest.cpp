#include "TableWindowTest.h"

using namespace Qt::StringLiterals;

namespace {

class FieldNotesTest : public TableWindowTest {};

TEST_F(FieldNotesTest, PastedCharactersThatTheFieldRefusesAreNamedBesideIt)
{
    load(verses(1));
    QLineEdit& verse = edit("Edit1");
    verse.clear();
    QApplication::clipboard()->setText(u"Łódź фΩ ok"_s);
    verse.paste();
    EXPECT_EQ(verse.text(), u"Łódź  ok"_s);
    EXPECT_TRUE(note("Edit1").isVisible());
    EXPECT_EQ(note("Edit1").text(), u"Pominięto: ф Ω"_s);
    EXPECT_FALSE(note("Edit2").isVisible());

    type(verse, u"!"_s);  // the next edit that refuses nothing takes the note away
    EXPECT_FALSE(note("Edit1").isVisible());
    type(verse, u"ф"_s);  // typed as pasted
    EXPECT_EQ(note("Edit1").text(), u"Pominięto: ф"_s);
    EXPECT_TRUE(note("Edit1").isVisible());
    EXPECT_EQ(verse.text(), u"Łódź  ok!"_s);
    verse.setFocus();
    verse.paste();
    EXPECT_TRUE(note("Edit1").isVisible());
    edit("Edit2").setFocus();  // and so does going elsewhere, as the note lies over what is below
    EXPECT_FALSE(note("Edit1").isVisible());

    struct Refused {
        const char* field;
        QString pasted;
        QString note;
    };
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
        EXPECT_TRUE(note(r.field).isVisible());
        EXPECT_EQ(note(r.field).text(), r.note);
    }
    click("BitBtn2");
    load(verses(2));  // a record shown anew takes the notes away
    EXPECT_FALSE(note("Edit1").isVisible());
    EXPECT_FALSE(note("Edit2").isVisible());
}

}  // namespace
