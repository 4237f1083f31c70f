#include "EditorFixture.h"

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
            const char* name = *m == 'I' ? "PierwszyButton"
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
        {2, "", 1, "--++"},    {2, "N", 2, "++--"},    {2, "NP", 1, "--++"},
        {3, "NN", 3, "++--"},  {3, "NNP", 2, "++++"},  {40, "O", 40, "++--"},
        {40, "OI", 1, "--++"}, {40, "NNNO", 40, "++--"}, {5, "NNNNPPPP", 1, "--++"},
        {1, "", 1, "----"},    {0, "", 1, "----"},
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
    EXPECT_FALSE(state().Zmieniona);
}

TEST_F(NavigationTest, AnEditComesBackAfterMovingAwayAndBack)
{
    load(verses(3));
    retype("Edit1", u"poprawiony wers"_s);
    go("NP");
    EXPECT_EQ(edit("Edit1").text(), u"poprawiony wers"_s);
    EXPECT_TRUE(state().Zmieniona);
}

TEST_F(NavigationTest, WhatIsTypedIntoAnEmptyDatabaseIsNeverCommitted)
{
    const QString path = load("");
    retype("Edit1", u"nigdzie"_s);
    click("BitBtn2");
    EXPECT_EQ(readFile(path), "");
    EXPECT_FALSE(state().Zmieniona);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs->messages().empty());
}

}  // namespace
