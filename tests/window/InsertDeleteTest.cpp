/*
 * Drives the insert and delete keys through the window and compares the verse table, the position
 * and the changed flag with tables of expected results. A pass restarts the window, loads
 * generated verses, goes to a position and presses a key. A question is answered by a reply queued
 * before the key press; without one, the deletion counts as refused. The other tests take the two
 * ends of the range, a full table and one with no verses, and for the latter look at the file that
 * a save leaves behind.
 */
#include "TableWindowTest.h"

using namespace Qt::StringLiterals;

namespace {

class InsertDeleteTest : public TableWindowTest {};

// The new verse follows the one on screen with its genres and audience as committed, and is
// shown with the focus in the verse field. Each of the three keys inserts.
TEST_F(InsertDeleteTest, InsertPutsAnEmptyVerseAfterTheOneOnScreen)
{
    // Generated verse n has genres n, audience 0 and the text "wers n". With K clicked on verse 2,
    // its row turns from 2/0 into 2/1, and the new verse behind it starts as 2/1 with no text.
    const TableEdit inserts[] = {
        {"after the first", 3, 1, 2, {"1/1 wers 1", "1/1 ", "2/0 wers 2", "3/0 wers 3"}},
        {"in the middle", 3, 2, 3, {"1/0 wers 1", "2/1 wers 2", "2/1 ", "3/0 wers 3"}},
        {"at the end", 3, 3, 4, {"1/0 wers 1", "2/0 wers 2", "3/1 wers 3", "3/1 "}},
        {"into an empty base", 0, 1, 1, {"31/0 "}},
    };
    // The keypad plus carries a modifier of its own in Qt, so it is a different combination from
    // the plus of the main keys and has to be tried separately.
    const QKeyCombination keys[] = {CtrlPlus, Qt::CTRL | Qt::Key_Equal,
                                    QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)};
    for (const TableEdit& i : inserts) {
        for (const QKeyCombination key : keys) {
            SCOPED_TRACE(std::string(i.what) + " with " + QKeySequence(key).toString().toStdString());
            restart();
            load(verses(i.verses));
            goTo(i.from);
            // With no verses there is no click, so the boxes keep their initial ticks and the
            // inserted verse is 31/0.
            if (i.verses > 0)
                box("K").click();  // the man's verse: committed by the insert, and given to the new one
            press(key);
            expectShownAfter(i);
            EXPECT_EQ(edit("Edit1").text(), QString());
            EXPECT_EQ(QApplication::focusWidget(), &edit("Edit1"));
            EXPECT_TRUE(document().Zmieniona);
        }
    }
}

TEST_F(InsertDeleteTest, InsertIntoAFullBaseIsRefusedAndChangesNothing)
{
    const QString path = load(verses(szlg::MaksLiczbaWersow));
    // The typed text stays in the field until something commits it. A refused insert must stop
    // before that commit, which is why verse 1 still reads "wers 1" and the changed flag stays
    // off.
    retype("Edit1", u"poprawiony"_s);
    press(CtrlPlus);
    EXPECT_EQ(table().Baza[1].Wers, "wers 1") << "not even the record on screen is committed";
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages().at(0).text, FullMessage);
    EXPECT_EQ(table().Baza.liczbaWersow(), szlg::MaksLiczbaWersow);
    EXPECT_EQ(state().Pozycja, 1);
    EXPECT_FALSE(document().Zmieniona);
    EXPECT_EQ(caption("Label2"), u"Wersów: 4999"_s);

    // Deleting the last verse steps back to the one before it, and the insert then goes after that
    // one, so both the count and the position return to the maximum.
    click("OstatniButton");
    dialogs->answerMessage(MessageResult::Yes);
    press(CtrlMinus);
    press(CtrlPlus);  // room again for one
    EXPECT_EQ(table().Baza.liczbaWersow(), szlg::MaksLiczbaWersow);
    EXPECT_EQ(state().Pozycja, szlg::MaksLiczbaWersow);
    EXPECT_EQ(caption("Label2"), u"Wersów: 4999"_s);
}

TEST_F(InsertDeleteTest, DeleteAsksThenShowsTheVerseThatTookItsPlace)
{
    const TableEdit deletes[] = {
        {"the first", 3, 1, 1, {"2/0 wers 2", "3/0 wers 3"}},
        {"the middle one", 3, 2, 2, {"1/0 wers 1", "3/0 wers 3"}},
        {"the last", 3, 3, 2, {"1/0 wers 1", "2/0 wers 2"}},
        {"the only one", 1, 1, 1, {}},
    };
    for (const TableEdit& d : deletes) {
        for (const bool keypad : {false, true}) {
            SCOPED_TRACE(std::string(d.what) + (keypad ? " with the keypad" : ""));
            restart();
            load(verses(d.verses));
            goTo(d.from);
            const QKeyCombination key =
                keypad ? QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus) : CtrlMinus;
            press(key);  // Escape: No
            EXPECT_EQ(table().Baza.liczbaWersow(), d.verses);
            ASSERT_EQ(dialogs->messages().size(), 1u);
            EXPECT_EQ(dialogs->messages().at(0).text, u"Usunąć wers %1?\n\nwers %1"_s.arg(d.from));
            EXPECT_EQ(dialogs->messages().at(0).buttons, MessageButtons::YesNoYesDefault);
            EXPECT_FALSE(document().Zmieniona);

            dialogs->answerMessage(MessageResult::Yes);
            press(key);
            expectShownAfter(d);
            // The text tells which verse moved up: deleting 1 of 3 stays at position 1 but shows
            // "wers 2", while deleting the last steps back to "wers 2". The test for 3 works
            // because only the row for the last verse starts there.
            EXPECT_EQ(edit("Edit1").text(),
                      d.table.empty() ? QString() : u"wers %1"_s.arg(d.from == 3 ? 2 : d.from + 1));
            EXPECT_TRUE(document().Zmieniona);
        }
    }
}

TEST_F(InsertDeleteTest, DeletingTheOnlyVerseLeavesABaseThatSavesItsHeadersAlone)
{
    const QString path = load("# naglowek\r\n" + verses(1));
    dialogs->answerMessage(MessageResult::Yes);
    press(CtrlMinus);
    // The boxes must go back to all ticked, as for a base that never had a verse, and the emptied
    // text keeps the save below from creating one.
    EXPECT_EQ(boxes(), "11111 KM");
    press(CtrlMinus);  // no verse: nothing to ask
    EXPECT_EQ(dialogs->messages().size(), 1u);
    click("BitBtn2");
    EXPECT_EQ(readFile(path), "# naglowek\r\n");
    EXPECT_FALSE(document().Zmieniona);
}

// Each commit that a database with no verses sees makes the typed text its first verse; the
// boxes alone make none.
TEST_F(InsertDeleteTest, TextTypedIntoAnEmptyBaseBecomesVerseOneAtEveryCommit)
{
    struct Commit {
        const char* what;
        std::function<void(TableWindowTest&)> act;
    };
    // Every entry must end with the file written, since the check reads it from disk. Answering
    // Yes to the question about changes does the saving for close, open and new.
    const Commit commits[] = {
        {"save", [](TableWindowTest& t) { t.click("BitBtn2"); }},
        {"close, Yes",
         [](TableWindowTest& t) {
             t.dialogs->answerMessage(MessageResult::Yes);
             t.form->close();
         }},
        {"open, Yes",
         [](TableWindowTest& t) {
             t.dialogs->answerMessage(MessageResult::Yes);
             t.press(Qt::CTRL | Qt::Key_O);
         }},
        {"new, Yes",
         [](TableWindowTest& t) {
             t.dialogs->answerMessage(MessageResult::Yes);
             t.press(Qt::CTRL | Qt::Key_N);
         }},
        {"insert, then save",
         [](TableWindowTest& t) {
             t.press(CtrlPlus);
             t.click("BitBtn2");
         }},
    };
    for (const Commit& c : commits) {
        SCOPED_TRACE(c.what);
        restart();
        const QString path = load("# tylko naglowek\r\n");
        box("CheckBox1").click();
        retype("Edit2", u"rym"_s);
        c.act(*this);
        const auto wynik = szlg::CzytajBaze(QFile::encodeName(path).toStdString());
        // This refers into wynik, which therefore has to outlive it; std::get throws if the read
        // gave something other than a base.
        const szlg::TBazaWersow& saved = std::get<szlg::WczytanaBaza>(wynik).baza;
        // At least one, not exactly one, because the insert entry adds a further verse after the
        // typed one.
        ASSERT_GE(saved.Baza.liczbaWersow(), 1);
        // All five genres make 31 and unticking CheckBox1 takes away 16, which leaves 15. The
        // rhyme alone is enough to make a verse, even with empty text.
        EXPECT_EQ(saved.Baza[1], (szlg::TWersBazy{15, "rym", "", 0}));
    }
}

}  // namespace
