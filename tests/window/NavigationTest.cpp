#include "EditorFixture.h"

#include <QApplication>
#include <QTest>

#include <map>
#include <random>

using namespace Qt::StringLiterals;

namespace {

struct Walk {
    int verses;
    const char* moves;
    int position;
    const char* buttons;  // First, Previous, Next, Last
};

// I First, P Previous, N Next, O Last.
class NavigationTest : public EditorFixture {
protected:
    void go(const char* moves)
    {
        for (const char* m = moves; *m; ++m) {
            const char* name = *m == 'I'   ? "PierwszyButton"
                               : *m == 'P' ? "BackButton"
                               : *m == 'N' ? "ForwardButton"
                                           : "OstatniButton";
            click(name);
        }
    }
};

TEST_F(NavigationTest, EachMoveSetsPositionStatusAndButtons)
{
    const Walk walks[] = {
        {2, "", 1, "--++"},         {2, "N", 2, "++--"},   {2, "NP", 1, "--++"},  {3, "NN", 3, "++--"},
        {3, "NNP", 2, "++++"},      {40, "O", 40, "++--"}, {40, "OI", 1, "--++"}, {40, "NNNO", 40, "++--"},
        {5, "NNNNPPPP", 1, "--++"}, {1, "", 1, "----"},    {0, "", 1, "----"},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(std::to_string(w.verses) + " verses, then " + w.moves);
        load(verses(w.verses));
        go(w.moves);
        EXPECT_EQ(state().Pozycja, w.position);
        EXPECT_EQ(status(), u"Baza: OK Pozycja: %1"_s.arg(w.position));
        EXPECT_EQ(moveButtons(), w.buttons);
        EXPECT_EQ(edit("Edit1").text(), w.verses ? u"wers %1"_s.arg(w.position) : QString());
    }
}

// However the user moves, the back pair is enabled exactly when there is a record before
// the shown one and the forward pair exactly when there is one after it.
TEST_F(NavigationTest, ButtonsAlwaysAllowExactlyTheMovesThatStayInTheTable)
{
    constexpr int N = 7;
    load(verses(N));
    std::mt19937 random(2024);
    for (int step = 0; step < 300; ++step) {
        std::vector<const char*> allowed;
        for (const char* name : {"PierwszyButton", "BackButton", "ForwardButton", "OstatniButton"})
            if (button(name).isEnabled())
                allowed.push_back(name);
        ASSERT_FALSE(allowed.empty());
        click(allowed[random() % allowed.size()]);
        const int p = state().Pozycja;
        ASSERT_TRUE(p >= 1 && p <= N);
        const std::string expected = std::string(p > 1 ? "++" : "--") + (p < N ? "++" : "--");
        ASSERT_EQ(moveButtons(), expected) << "at " << p;
    }
    EXPECT_FALSE(document().Zmieniona);
}

std::vector<szlg::TWersBazy> versesOf(const szlg::TBazaWersow& baza)
{
    std::vector<szlg::TWersBazy> all;
    for (int pozycja = 1; pozycja <= baza.Baza.liczbaWersow(); ++pozycja)
        all.push_back(baza.Baza[pozycja]);
    return all;
}

struct KeyWalk {
    const char* button;   // focused at the start
    const char* start;    // moves before
    int positions[5];     // after each Space
    const char* focused;  // after each Space: F First, P Previous, N Next, L Last
};

// The key goes where the keyboard sends it, to whatever has the focus: a button that disables
// itself hands the focus to the other direction, so Space keeps moving and never lands in an
// edit field or a box, where it would change the record.
TEST_F(NavigationTest, SpaceOnAMoveButtonKeepsMovingAndNeverEditsTheRecord)
{
    const KeyWalk walks[] = {
        {"ForwardButton", "", {2, 3, 2, 1, 2}, "NPPNN"},
        {"OstatniButton", "", {3, 1, 3, 1, 3}, "FLFLF"},
        {"BackButton", "O", {2, 1, 2, 3, 2}, "PNNPP"},
        {"PierwszyButton", "O", {1, 3, 1, 3, 1}, "LFLFL"},
    };
    const std::map<char, std::string> names = {
        {'F', "PierwszyButton"}, {'P', "BackButton"}, {'N', "ForwardButton"}, {'L', "OstatniButton"}};
    for (const KeyWalk& w : walks) {
        SCOPED_TRACE(w.button);
        load("00|a|pierwszy\r\n33|b|drugi\r\n67|c|trzeci\r\n");
        const std::vector<szlg::TWersBazy> loaded = versesOf(table());
        go(w.start);
        button(w.button).setFocus();
        for (int i = 0; i < 5; ++i) {
            ASSERT_NE(QApplication::focusWidget(), nullptr) << "Space " << i + 1;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            EXPECT_EQ(state().Pozycja, w.positions[i]) << "Space " << i + 1;
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), names.at(w.focused[i]))
                << "Space " << i + 1;
        }
        EXPECT_FALSE(document().Zmieniona);
        EXPECT_EQ(versesOf(table()), loaded);
        EXPECT_FALSE(edit("Edit1").hasSelectedText() || edit("Edit2").hasSelectedText());
    }
}

TEST_F(NavigationTest, ALoadThatLeavesNoMoveHandsTheFocusToTheSaveButton)
{
    load(verses(3));
    button("ForwardButton").setFocus();
    load(verses(1));
    EXPECT_EQ(QApplication::focusWidget(), &button("BitBtn2"));
}

TEST_F(NavigationTest, AnEditComesBackAfterMovingAwayAndBack)
{
    load(verses(3));
    retype("Edit1", u"poprawiony wers"_s);
    go("NP");
    EXPECT_EQ(edit("Edit1").text(), u"poprawiony wers"_s);
    EXPECT_TRUE(document().Zmieniona);
}

// Typed text makes the first verse of a database without verses; ticked boxes alone do not.
TEST_F(NavigationTest, WhatIsTypedIntoAnEmptyDatabaseBecomesItsFirstVerse)
{
    const QString path = load("");
    box("CheckBox1").click();
    click("BitBtn2");
    EXPECT_EQ(readFile(path), "");
    EXPECT_EQ(caption("Label2"), u"Wersów: 0"_s);
    EXPECT_FALSE(document().Zmieniona);

    retype("Edit1", u"pierwszy"_s);
    click("BitBtn2");
    EXPECT_EQ(readFile(path), "15||pierwszy\r\n");
    EXPECT_EQ(caption("Label2"), u"Wersów: 1"_s);
    EXPECT_FALSE(document().Zmieniona);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs->messages().empty());
}

}  // namespace
