/*
 * Checks the jump and find commands, from the keys in the editor window to the dialogs themselves.
 * The window tests load verses, script the dialog's answer, press the key and then compare
 * position, status, move buttons and table. A search keeps its query, so what F3 and Shift+F3 do
 * depends on an earlier answer. The other tests build the dialogs directly, or run them through
 * QtDialogs with a helper that presses the keys, and one compares the code page's small letters
 * with Qt's.
 */
#include "EditorFixture.h"

#include "Cp1250.h"
#include "Cp1250Case.h"
#include "Cp1250Text.h"
#include "FindDialog.h"
#include "JumpDialog.h"
#include "ModalAnswer.h"
#include "QtDialogs.h"
#include "StatusBar.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHelpEvent>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct Key {
    const char* name;
    QKeyCombination keys;
};
const Key CtrlG{"Ctrl+G", Qt::CTRL | Qt::Key_G};
const Key CtrlF{"Ctrl+F", Qt::CTRL | Qt::Key_F};
const Key F3{"F3", QKeyCombination(Qt::Key_F3)};
const Key ShiftF3{"Shift+F3", Qt::SHIFT | Qt::Key_F3};

class FindJumpTest : public EditorFixture {
protected:
    // Hides the base's press, so that tests of this fixture pass a Key; the base still does the
    // sending.
    void press(const Key& key) { EditorFixture::press(key.keys); }

    // From record 1, as a load leaves it.
    void goTo(int position)
    {
        // Clicks position - 1 times, so a start from any later record would end too far on.
        for (int p = 1; p < position; ++p)
            click("ForwardButton");
    }

    int position() const { return state().Pozycja; }
};

struct Jump {
    const char* what;
    int verses;
    int from;
    std::optional<int> to;  // nothing: the dialog is cancelled
    int position;
    // Two marks for the buttons that move back, then two for those that move forward: "--++" at
    // the first verse, "----" when there is only one.
    const char* buttons;
};

TEST_F(FindJumpTest, AJumpCommitsTheRecordLeftAndMovesAsTheMoveButtonsDo)
{
    const Jump jumps[] = {
        {"to the first", 40, 20, 1, 1, "--++"},     {"to the last", 40, 1, 40, 40, "++--"},
        {"to the current", 40, 20, 20, 20, "++++"}, {"inside", 40, 1, 7, 7, "++++"},
        {"in a single verse", 1, 1, 1, 1, "----"},  {"cancelled", 40, 20, std::nullopt, 20, "++++"},
    };
    for (const Jump& j : jumps) {
        SCOPED_TRACE(j.what);
        restart();
        load(verses(j.verses));
        goTo(j.from);
        retype("Edit1", u"poprawiony"_s);
        dialogs->answerJump(j.to);
        press(CtrlG);

        ASSERT_EQ(dialogs->jumpsOffered().size(), 1u);
        EXPECT_EQ(dialogs->jumpsOffered().at(0), (ScriptedDialogs::JumpOffer{j.from, j.verses}));
        EXPECT_EQ(position(), j.position);
        EXPECT_EQ(moveButtons(), j.buttons);
        EXPECT_EQ(status(), u"Baza: OK Pozycja: %1"_s.arg(j.position));
        const bool committed = j.to.has_value();
        // A jump to the current verse still commits: 20 to 20 leaves the table changed, while a
        // cancel leaves "wers 20" stored.
        EXPECT_EQ(table().Baza[j.from].Wers, committed ? "poprawiony" : "wers " + std::to_string(j.from));
        EXPECT_EQ(document().Zmieniona, committed);
        // The typed text stays in the field when the same record is shown again or the dialog was
        // cancelled; otherwise the field shows the record jumped to, such as "wers 7".
        EXPECT_EQ(edit("Edit1").text(), j.to == j.from || !committed ? u"poprawiony"_s : u"wers %1"_s.arg(j.position));
    }
}

// A number outside the table is taken as typed, for the window to answer.
TEST(JumpDialogTest, OffersTheCurrentVerseAndTakesAnyNumberAsTyped)
{
    // The offered 7 must be selected, or typing "12" would not give 12. 41 and 4000 lie past the
    // 40 verses, 0 and -3 before the first, and none of them is clamped.
    const std::pair<const char*, int> typed[] = {
        {"12", 12}, {"40", 40}, {"41", 41}, {"4000", 4000}, {"99", 99}, {"0", 0}, {"-3", -3},
    };
    for (const auto& [keys, chosen] : typed) {
        JumpDialog dialog(7, 40, nullptr);
        auto& number = *dialog.findChild<QSpinBox*>(u"number"_s);
        EXPECT_EQ(number.value(), 7);
        QTest::keyClicks(&number, QString::fromLatin1(keys));
        EXPECT_EQ(dialog.chosen(), chosen) << keys;
    }
}

// Records 2 and 5 hold "ółw", record 1 "kot" in its verse, record 4 in its rhyme.
const std::string Zoo = "00|a|Ala ma kota\r\n"
                        "00|\xF3\xB3w|Wolny jak \xBF\xF3\xB3w\r\n"  // ółw, żółw
                        "00|es|pies\r\n"
                        "00|kot|nic\r\n"
                        "00|e|\xAF\xF3\xB3wie\r\n";  // Żółwie

struct Find {
    const char* what;
    int from;
    // The text, then whether to look in the verse and in the rhyme.
    FindQuery query;
    int position;
    QString status;
};

TEST_F(FindJumpTest, FindMovesToTheNextRecordHoldingTheText)
{
    // The search starts after the current record and comes to that one last: "kot" from 4 passes 5
    // and wraps to 1, and "PIES" from 3 goes the whole round back to 3. Letter case does not
    // count.
    const Find finds[] = {
        {"Polish capitals", 1, {u"ŻÓŁW"_s, true, true}, 2, u"Baza: OK Pozycja: 2"_s},
        {"in the rhyme only", 1, {u"KOT"_s, false, true}, 4, u"Baza: OK Pozycja: 4"_s},
        {"on from the start", 4, {u"kot"_s, true, false}, 1, u"Szukam od początku"_s},
        {"round to the current record", 3, {u"PIES"_s, true, false}, 3, u"Szukam od początku"_s},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(f.what);
        restart();
        load(Zoo);
        goTo(f.from);
        dialogs->answerFind(f.query);
        press(CtrlF);
        EXPECT_EQ(position(), f.position);
        EXPECT_EQ(status(), f.status);
        EXPECT_EQ(moveButtons(), std::string(f.position > 1 ? "++" : "--") + (f.position < 5 ? "++" : "--"));
        EXPECT_EQ(edit("Edit1").text(), fromCp1250(table().Baza[f.position].Wers));
        EXPECT_TRUE(dialogs->messages().empty());
        // The move commits the record left, but an unedited one does not mark the table changed.
        EXPECT_FALSE(document().Zmieniona);
    }
}

TEST_F(FindJumpTest, WhenNoRecordHoldsTheTextNothingMoves)
{
    load(Zoo);
    goTo(3);
    dialogs->answerFind(FindQuery{u"żółw"_s, false, false});  // no dialog gives this; neither part is looked at
    press(CtrlF);
    dialogs->answerFind(FindQuery{u"Mysz"_s, true, true});
    press(CtrlF);
    // Both failed searches report, so the second message is the one for "Mysz".
    ASSERT_EQ(dialogs->messages().size(), 2u);
    EXPECT_EQ(dialogs->messages().at(1).text, u"Nie znaleziono: «Mysz»"_s);
    EXPECT_EQ(dialogs->messages().at(1).kind, MessageKind::Information);
    EXPECT_EQ(dialogs->messages().at(1).buttons, MessageButtons::Ok);
    EXPECT_EQ(position(), 3);
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 3"_s);
    EXPECT_EQ(moveButtons(), "++++");
}

struct Again {
    Key key;
    int position;
    QString status;
};

TEST_F(FindJumpTest, F3AndShiftF3FindTheNextAndThePreviousWithTheSameText)
{
    load(Zoo);
    dialogs->answerFind(FindQuery{u"ółw"_s, true, true});
    // The steps share one window and each starts where the last ended, so their order matters.
    // Records 2 and 5 match: F3 from 5 wraps forward to 2, and Shift+F3 from 2 wraps back to 5.
    const Again steps[] = {
        {CtrlF, 2, u"Baza: OK Pozycja: 2"_s},   {F3, 5, u"Baza: OK Pozycja: 5"_s},
        {F3, 2, u"Szukam od początku"_s},       {ShiftF3, 5, u"Szukam od końca"_s},
        {ShiftF3, 2, u"Baza: OK Pozycja: 2"_s}, {ShiftF3, 5, u"Szukam od końca"_s},
    };
    for (const Again& step : steps) {
        press(step.key);
        EXPECT_EQ(position(), step.position) << step.key.name;
        EXPECT_EQ(status(), step.status) << step.key.name;
    }
    // Only Ctrl+F asked; the F3 steps reuse its query.
    EXPECT_EQ(dialogs->findsOffered().size(), 1u);
}

// The wrap notice stands in the position's place for a while only; a move meanwhile shows its own.
TEST_F(FindJumpTest, AfterAWrapNoticeThePositionIsShownAgain)
{
    load(Zoo);
    goTo(5);
    dialogs->answerFind(FindQuery{u"ółw"_s, true, true});
    press(CtrlF);
    EXPECT_EQ(status(), u"Szukam od początku"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == u"Baza: OK Pozycja: 2"_s; }, 4000)) << status().toStdString();

    // From 2 the first F3 reaches 5 without a wrap and the second wraps again, so a notice is
    // standing when the button is clicked.
    press(F3);
    press(F3);
    EXPECT_EQ(status(), u"Szukam od początku"_s);
    click("ForwardButton");
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 3"_s);
}

// A second wrap keeps its notice for the whole while, not only what was left of the first one's.
// Only a lower bound on the time is checked: a busy machine can make the wait longer, never shorter.
TEST_F(FindJumpTest, ASecondWrapNoticeStaysItsFullTime)
{
    load(Zoo);
    goTo(5);
    dialogs->answerFind(FindQuery{u"ółw"_s, true, true});
    press(CtrlF);
    QTest::qWait(1500);  // most of the first notice's time
    press(F3);
    ASSERT_EQ(position(), 5);
    // Started before the key, so the time measured is not shorter than the notice's own. If the
    // first notice's timer still ran, it would end the second after the little time it had left.
    QElapsedTimer sinceSecondWrap;
    sinceSecondWrap.start();
    press(F3);
    ASSERT_EQ(position(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() != u"Szukam od początku"_s; }, 10000));
    EXPECT_GE(sinceSecondWrap.elapsed(), 1500) << "the first notice's time ended the second's";
}

TEST_F(FindJumpTest, TheFindDialogOffersBothPartsAtFirstAndThenWhatWasAskedLast)
{
    load(Zoo);
    const FindQuery asked{u"nic"_s, true, false};
    dialogs->answerFind(asked);
    press(F3);  // nothing to find again yet: the dialog asks
    press(CtrlF);
    ASSERT_EQ(dialogs->findsOffered().size(), 2u);
    EXPECT_EQ(dialogs->findsOffered().at(0), (FindQuery{QString(), true, true}));
    EXPECT_EQ(dialogs->findsOffered().at(1), asked);
    EXPECT_EQ(position(), 4);
}

// The search sees the record on screen as the user left it, not as it was stored.
TEST_F(FindJumpTest, FindCommitsTheRecordOnScreenFirst)
{
    load(Zoo);
    goTo(3);
    // Record 3 stores "pies", so a match can come only from the edit being committed before the
    // search, which then goes round to record 3 itself.
    retype("Edit1", u"zając"_s);
    dialogs->answerFind(FindQuery{u"ZAJĄC"_s, true, false});
    press(CtrlF);
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(position(), 3);
    // Split because a hex escape takes in the hex digits that follow: "\xB9c" would be read as one
    // escape.
    EXPECT_EQ(table().Baza[3].Wers, "zaj\xB9"
                                    "c");
    EXPECT_TRUE(document().Zmieniona);
}

TEST_F(FindJumpTest, TheKeysDoNothingWithoutAVerse)
{
    for (const char* loaded : {"nothing", "no verse"}) {
        restart();
        if (std::string_view(loaded) == "no verse")
            load("# tylko komentarz\r\n");
        const QString before = status();
        for (const Key& key : {CtrlG, CtrlF, F3, ShiftF3}) {
            // Answers stand ready, so that a dialog opened here would run and show up among the
            // offers.
            dialogs->answerJump(1);
            dialogs->answerFind(FindQuery{u"a"_s, true, true});
            press(key);
            EXPECT_TRUE(dialogs->jumpsOffered().empty()) << loaded << ", " << key.name;
            EXPECT_TRUE(dialogs->findsOffered().empty()) << loaded << ", " << key.name;
        }
        EXPECT_TRUE(dialogs->messages().empty());
        EXPECT_EQ(status(), before);
        EXPECT_EQ(position(), 1);
    }
}

TEST_F(FindJumpTest, TheFirstStatusPanelTellsTheKeys)
{
    auto& bar = widget<TStatusBar>("StatusBar1");
    const QPoint inFirstPanel = bar.panelRect(0).center();
    // Sent directly, so the test needs no real hover and no tooltip delay. The event carries the
    // point twice, in the bar's own coordinates and on the screen.
    QHelpEvent help(QEvent::ToolTip, inFirstPanel, bar.mapToGlobal(inFirstPanel));
    QApplication::sendEvent(&bar, &help);
    EXPECT_EQ(QToolTip::text(),
              u"F1 wszystkie klawisze; Ctrl+F znajdź, F3 dalej, Shift+F3 wstecz, Ctrl+G przejdź do wersu"_s);
    QToolTip::hideText();
}

// Room for the title beside a title bar's icon and buttons, so that no window manager cuts it.
TEST(DialogTitleTest, TheDialogsAreWideEnoughForTheirTitles)
{
    JumpDialog jump(1, 4999, nullptr);
    FindDialog find(FindQuery{}, nullptr);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&jump, &find}) {
        dialog->show();
        QFont bold = dialog->font();
        bold.setBold(true);
        EXPECT_GE(dialog->width(), QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + 150)
            << dialog->windowTitle().toStdString();
        dialog->hide();
    }
}

// Every letter of the code page, not only A to Z: the database's table agrees with Qt's own
// case mapping of the characters the bytes stand for.
TEST(Cp1250CaseTest, SmallLettersAgreeWithQt)
{
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const char32_t lower = QChar(static_cast<char16_t>(szlg::cp1250ToUnicode(byte))).toLower().unicode();
        // Byte 0xAF is Ż, Qt's small letter for it is ż, and that is byte 0xBF. Where the code
        // page has no place for Qt's result, the byte must come back unchanged.
        EXPECT_EQ(szlg::smallLetterCp1250(byte), szlg::unicodeToCp1250(lower).value_or(byte)) << "byte " << b;
    }
}

struct FindField {
    QString typed;
    QString kept;
    bool inVerse, inRhyme;
    bool ok;
};

TEST(FindDialogTest, TakesWhatTheVerseFieldTakesAndWaitsForATextAndAPart)
{
    // The arrow, the emoji, ж and the tab drop out and leave "abc", while the bar is kept. OK
    // needs a kept text and a ticked box: "ж" leaves no text, and "kot" with both boxes clear has
    // nowhere to look.
    const FindField cases[] = {
        {u"żółw"_s, u"żółw"_s, true, true, true}, {u"a→b😀ж\tc"_s, u"abc"_s, true, false, true},
        {u"ж"_s, QString(), true, true, false},   {u"kot"_s, u"kot"_s, false, false, false},
        {u"|Ą|"_s, u"|Ą|"_s, false, true, true},
    };
    for (const FindField& c : cases) {
        FindDialog dialog(FindQuery{}, nullptr);
        const auto box = [&](const char* name) -> QCheckBox& {
            return *dialog.findChild<QCheckBox*>(QLatin1String(name));
        };
        EXPECT_TRUE(box("inVerse").isChecked() && box("inRhyme").isChecked());
        type(*dialog.findChild<QLineEdit*>(u"text"_s), c.typed);
        box("inVerse").setChecked(c.inVerse);
        box("inRhyme").setChecked(c.inRhyme);
        EXPECT_EQ(dialog.query(), (FindQuery{c.kept, c.inVerse, c.inRhyme})) << c.typed.toStdString();
        EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled(), c.ok)
            << c.typed.toStdString();
    }
}

// The jump and find dialogs as the program shows them, answered from the keyboard.
TEST(QtJumpFindTest, EnterGivesTheAnswerAndEscapeCancels)
{
    QWidget window;
    QFileDialog openDialog(&window);
    QtDialogs dialogs(openDialog, window);
    window.show();
    // Types into the dialog's field, whose offered text is selected, then presses the key.
    const auto answerWith = [](const char* field, const char* typed, Qt::Key key) {
        // Captured by value, since the function runs after answerWith has returned.
        return ModalAnswer([=](QWidget& dialog) {
            QTest::keyClicks(dialog.findChild<QWidget*>(QLatin1String(field)), QString::fromUtf8(typed));
            QTest::keyClick(&dialog, key);
        });
    };
    {
        // Made before jumpTo, which does not return until the dialog is closed; the block ends the
        // helper before the next one is made. The typed 8 replaces the offered 3.
        const ModalAnswer answer = answerWith("number", "8", Qt::Key_Return);
        EXPECT_EQ(dialogs.jumpTo(3, 10), 8);
    }
    {
        const ModalAnswer answer = answerWith("number", "8", Qt::Key_Escape);
        EXPECT_EQ(dialogs.jumpTo(3, 10), std::nullopt);
    }
    {
        const ModalAnswer answer = answerWith("text", "kot", Qt::Key_Return);
        // The boxes are not touched, so the offered choice of the verse alone comes back with the
        // new text.
        EXPECT_EQ(dialogs.find(FindQuery{u"pies"_s, true, false}), (FindQuery{u"kot"_s, true, false}));
    }
    {
        const ModalAnswer answer = answerWith("text", "kot", Qt::Key_Escape);
        EXPECT_EQ(dialogs.find(FindQuery{}), std::nullopt);
    }
}

}  // namespace
