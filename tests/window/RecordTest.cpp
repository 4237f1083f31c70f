/*
 * Checks how a record travels between a database line, the window's controls and the table.
 * Loading a line fills the boxes and edits, the user's changes stay in the controls, and a move to
 * another record commits them and marks the document as changed if the stored values differ. The
 * leading number of a line carries both genres and audience: in these cases 0 to 31 are genres for
 * both, while 33 and 67 start the ranges for one audience.
 */
#include "EditorFixture.h"

#include "GenreFlags.h"

using namespace Qt::StringLiterals;

namespace {

TEST(KodNaFlagiTest, GivesTheFiveLowBitsAndAllOnesFromThirtyOneUp)
{
    // Values above 31 are not cut down to their low bits: 32 would then give 00000 and 66 would
    // give 00010, but both must give 11111.
    const std::pair<int, const char*> cases[] = {
        {0, "00000"},  {1, "00001"},  {16, "10000"}, {21, "10101"}, {30, "11110"},
        {31, "11111"}, {32, "11111"}, {33, "11111"}, {66, "11111"}, {255, "11111"},
    };
    for (const auto& [mask, flags] : cases) {
        // Starts non-empty to prove that KodNaFlagi replaces the string and does not append to it.
        std::string shown = "left over";
        KodNaFlagi(static_cast<std::uint8_t>(mask), shown);
        EXPECT_EQ(shown, flags) << mask;
    }
}

using RecordTest = EditorFixture;

struct Shown {
    std::string line;
    const char* boxes;
    QString verse;
    QString rhyme;
};

TEST_F(RecordTest, ShowsGenresAudienceVerseAndRhymeOfTheRecord)
{
    // The number splits into audience and genres: 49 is 33+16, so M with 10000, and 70 is 67+3, so
    // K with 00011. 32 lies past the genre masks and shows as all five.
    const Shown cases[] = {
        {"21|ota|Ala ma kota", "10101 KM", u"Ala ma kota"_s, u"ota"_s},
        {"00|a|zero", "00000 KM", u"zero"_s, u"a"_s},
        {"31|b|wszystkie", "11111 KM", u"wszystkie"_s, u"b"_s},
        {"32|c|poza gatunkami", "11111 KM", u"poza gatunkami"_s, u"c"_s},
        {"49|d|dla niego", "10000 M", u"dla niego"_s, u"d"_s},
        {"70|e|dla niej", "00011 K", u"dla niej"_s, u"e"_s},
        {"05|\xB3\xB9|Za\xBF\xF3\xB3\xE6 \x80 \x9C", "00101 KM", u"Zażółć € ś"_s, u"łą"_s},
        {"05|a|Pocz\xB9tek" + std::string(87, '.'), "00101 KM", u"Początek"_s + QString(87, u'.'), u"a"_s},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.line);
        restart();  // the next open's commit would change a record with a mask above 31
        load(c.line + "\r\n");
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(edit("Edit1").text(), c.verse);
        EXPECT_EQ(edit("Edit2").text(), c.rhyme);
        EXPECT_EQ(edit("Edit1").cursorPosition(), 0) << "a long text shows its start";
        EXPECT_EQ(edit("Edit2").cursorPosition(), 0);
        EXPECT_EQ(status(), u"Baza: OK Pozycja: 1"_s);
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(RecordTest, ShowingOneAudienceAfterAnotherNeverWarns)
{
    // Passes from both to one, across to the other and back, so that a box cleared before its
    // partner is ticked would set off the warning.
    load("00|a|oboje\r\n33|b|on\r\n67|c|ona\r\n33|d|on\r\n00|e|oboje\r\n");
    const char* expected[] = {" KM", " M", " K", " M", " KM"};
    for (int i = 0; i < 5; ++i) {
        // Skips the five genre digits and leaves the audience part.
        EXPECT_EQ(boxes().substr(5), expected[i]) << "record " << i + 1;
        if (i < 4)
            click("ForwardButton");
    }
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_FALSE(document().Zmieniona);
}

TEST_F(RecordTest, ClearingTheLastAudienceWarnsOnceAndTicksBoth)
{
    load("33|a|on\r\n00|b|drugi\r\n");
    // M is the one audience of this record, so clearing it leaves none.
    box("M").click();
    ASSERT_EQ(dialogs->messages().size(), 1u);
    const auto& warning = dialogs->messages().at(0);
    EXPECT_EQ(warning.text, u"Wers MUSI być przyporządkowany do przynajmniej jednego z odbiorców "
                            u"(Kobieta/Mężczyzna)\r\n\r\nWłączam obydwa"_s);
    EXPECT_EQ(warning.kind, MessageKind::Warning);
    EXPECT_EQ(warning.buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes().substr(5), " KM");

    // The move commits the boxes the warning ticked, so the audience changes from M alone to both.
    click("ForwardButton");
    EXPECT_EQ(table().Baza[1].Odbiorca, szlg::OdbiorcaOboje);
    EXPECT_TRUE(document().Zmieniona);
}

szlg::TWersBazy rekord(int kod, std::string_view rym, std::string_view wers, int odbiorca)
{
    // The casts are needed because braces do not allow narrowing an int to a byte.
    return {static_cast<std::uint8_t>(kod), rym, wers, static_cast<std::uint8_t>(odbiorca)};
}

// What the user does to record 1 of two before moving to record 2.
struct Commit {
    const char* what;
    const char* line;
    std::function<void(RecordTest&)> edit;
    // The expected state of the document's flag after the move, not whether the user touched
    // anything.
    bool changed;
    szlg::TWersBazy stored;
};

TEST_F(RecordTest, MovingAwayCommitsTheRecordAndNoticesChanges)
{
    // 21 is 16+4+1, so clearing the first genre leaves 5. A rhyme is cut to 10 letters. 65 is
    // 33+32: the mask 32 is shown as all five, so the commit stores 31 and counts as a change
    // though nobody edited it.
    const Commit cases[] = {
        {"nothing", "21|ota|Ala ma kota", [](RecordTest&) {}, false, rekord(21, "ota", "Ala ma kota", 0)},
        {"one letter's case", "21|ota|Ala ma kota", [](RecordTest& t) { t.retype("Edit1", u"ala ma kota"_s); }, true,
         rekord(21, "ota", "ala ma kota", 0)},
        {"a genre ticked and cleared again", "21|ota|Ala ma kota",
         [](RecordTest& t) {
             // Two clicks restore the old value, so the commit must compare values and not count
             // clicks.
             t.box("CheckBox2").click();
             t.box("CheckBox2").click();
         },
         false, rekord(21, "ota", "Ala ma kota", 0)},
        {"a genre cleared", "21|ota|Ala ma kota", [](RecordTest& t) { t.box("CheckBox1").click(); }, true,
         rekord(5, "ota", "Ala ma kota", 0)},
        {"the audience narrowed", "21|ota|Ala ma kota", [](RecordTest& t) { t.box("M").click(); }, true,
         rekord(21, "ota", "Ala ma kota", 2)},
        {"a rhyme of 12 letters", "21|ota|Ala ma kota", [](RecordTest& t) { t.retype("Edit2", u"abcdefghijkl"_s); },
         true, rekord(21, "abcdefghij", "Ala ma kota", 0)},
        {"a mask above 31 left as shown", "65|ota|Ala ma kota", [](RecordTest&) {}, true,
         rekord(31, "ota", "Ala ma kota", 1)},
        {"the verse retyped as it was", "21|ota|Ala ma kota",
         [](RecordTest& t) { t.retype("Edit1", u"Ala ma kota"_s); }, false, rekord(21, "ota", "Ala ma kota", 0)},
    };
    for (const Commit& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case afresh, so that a changed flag from the case before cannot carry over.
        restart();
        load(std::string(c.line) + "\r\n00|x|drugi\r\n");
        // Kept from before the edit, to compare with the table while the change is still in the
        // controls.
        const szlg::TWersBazy loaded = table().Baza[1];
        c.edit(*this);
        EXPECT_EQ(table().Baza[1], loaded) << "only the move takes the controls into the table";
        click("ForwardButton");
        EXPECT_EQ(document().Zmieniona, c.changed);
        EXPECT_EQ(table().Baza[1], c.stored);
    }
}

TEST_F(RecordTest, ACommitWithoutChangeNeverClearsTheDirtyFlag)
{
    load("00|a|pierwszy\r\n00|b|drugi\r\n");
    box("CheckBox3").click();
    click("ForwardButton");
    // This move commits the untouched second record, which must not reset the flag set by the
    // first.
    click("BackButton");
    EXPECT_TRUE(document().Zmieniona);
    EXPECT_EQ(boxes(), "00100 KM");
}

TEST_F(RecordTest, StatusShowsThePositionInDecimal)
{
    load(verses(250));
    click("OstatniButton");
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 250"_s);
}

}  // namespace
