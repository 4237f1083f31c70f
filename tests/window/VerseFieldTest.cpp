#include "EditorFixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using VerseFieldTest = EditorFixture;

struct Entry {
    const char* field;
    QString before;   // what the field holds
    QString partner;  // what the other field holds
    QString added;    // inserted at the end, as typing or a paste does
    QString after;
};

TEST_F(VerseFieldTest, AcceptsOnlyWhatAVerseLineCanStore)
{
    const QString ninety = QString(90, u'x');
    const Entry entries[] = {
        {"Edit1", u""_s, u""_s, u"Zażółć gęślą jaźń € „cytat”"_s, u"Zażółć gęślą jaźń € „cytat”"_s},
        {"Edit1", u"ab"_s, u""_s, u"cя漢d😀e"_s, u"abcde"_s},
        {"Edit1", u""_s, u""_s,
         u"a\tb\rc\x1A"
         u"d\x01"
         u"e\u0081f"_s,
         u"abcdef"_s},
        {"Edit1", u""_s, u""_s, u"rym|wers|dalej"_s, u"rym|wers|dalej"_s},
        {"Edit2", u""_s, u""_s, u"ot|a"_s, u"ota"_s},
        {"Edit1", QString(80, u'v'), QString(10, u'x'), u"0123456789"_s, QString(80, u'v') + u"012345"_s},
        {"Edit2", u"ab"_s, ninety, u"cdefgh"_s, u"abcdef"_s},
        {"Edit2", u""_s, QString(96, u'x'), u"a"_s, u""_s},
        {"Edit1", u""_s, u""_s, QString(100, u'w'), QString(96, u'w')},
        {"Edit2", u"abcdefgh"_s, u""_s, u"ijklm"_s, u"abcdefghij"_s},
    };
    load("01|r|w\r\n");
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.field + (" + " + e.added.toStdString()));
        const char* partner = std::string_view(e.field) == "Edit1" ? "Edit2" : "Edit1";
        edit(partner).clear();
        edit(e.field).clear();
        edit(partner).setText(e.partner);
        edit(e.field).setText(e.before);
        edit(e.field).end(false);
        edit(e.field).insert(e.added);
        EXPECT_EQ(edit(e.field).text(), e.after);
        EXPECT_EQ(edit(e.field).cursorPosition(), e.after.size());
    }
}

TEST_F(VerseFieldTest, TypedKeysGoThroughTheSameRule)
{
    load("01|r|w\r\n");
    retype("Edit2", u"ab|cя"_s);
    EXPECT_EQ(edit("Edit2").text(), u"abc"_s);
}

TEST_F(VerseFieldTest, TextFromTheFileShowsWholeAndCanOnlyBeShortened)
{
    load(std::string(100, 'w') + "\r\n");  // a plain verse line of 100, its rhyme derived
    const QString shown = edit("Edit1").text();
    ASSERT_EQ(shown.size(), 100);

    QLineEdit& field = edit("Edit1");
    field.end(false);
    type(field, u"xyz"_s);
    EXPECT_EQ(field.text(), shown);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), shown.left(99));
    field.selectAll();
    type(field, u"nowy"_s);
    EXPECT_EQ(field.text(), u"nowy"_s);
}

struct Typed {
    QString rhyme;
    QString verse;
    std::string line;  // what the save writes of it
};

// What the fields take can always be saved, and the next load gives it back: an empty rhyme
// is left out of a line that would be too long with it, and the load derives the same again.
TEST_F(VerseFieldTest, WhatTheFieldsTakeIsSavedAndReadsBackTheSame)
{
    const Typed cases[] = {
        {u""_s, QString(96, u'x'), "01||" + std::string(96, 'x') + "\r\n"},
        {u""_s, QString(91, u'x') + u" kota"_s, "01||" + std::string(91, 'x') + " kota\r\n"},
        {u"rymrymrymr"_s, QString(86, u'w'), "01|rymrymrymr|" + std::string(86, 'w') + "\r\n"},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.verse.toStdString());
        const QString path = load(verses(2));
        retype("Edit2", c.rhyme);
        retype("Edit1", c.verse);
        ASSERT_EQ(edit("Edit1").text(), c.verse) << "the field takes it";
        ASSERT_EQ(edit("Edit2").text(), c.rhyme);
        click("ForwardButton");
        click("BitBtn2");
        ASSERT_TRUE(dialogs->messages().empty()) << dialogs->messages().at(0).text.toStdString();
        const std::string saved = readFile(path);
        EXPECT_EQ(saved, c.line + verses(2).substr(verses(1).size()));

        open(path);
        EXPECT_EQ(edit("Edit1").text(), c.verse);
        click("BitBtn2");
        EXPECT_TRUE(dialogs->messages().empty());
        EXPECT_EQ(readFile(path), saved);
    }
}

}  // namespace
