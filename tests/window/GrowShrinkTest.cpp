/*
 * Runs the editor window through the commands that change how many verses it holds, and through
 * the keys, questions and notes around them. A test loads or starts a database, scripts the
 * answers its dialogs will need, sends keys or clicks, and then reads the table, labels, buttons
 * and saved file. What is typed reaches the table only at a commit, such as a move, an insert or a
 * save, and much of the checking is about when that happens. Where cases must not affect one
 * another, restart() gives a fresh window; forget() clears the recorded dialogs where the window
 * stays.
 */
#include "EditorFixture.h"

#include "KeysDialog.h"
#include "StatusBar.h"

#include "Load.h"
#include "VerseTable.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

const QString ChangedQuestion = u"Baza danych została zmieniona. Zapisać zmiany?"_s;
const QString FullMessage = u"Baza ma już 4999 wersów: więcej się nie zmieści."_s;
const QString LineFeedQuestion = u"Linie tego pliku kończą się samym LF, więc nie widać w nim wersów. Wczytać go, "
                                 u"dzieląc linie także na LF? Zapis zapisze je z CR LF."_s;

const QKeyCombination CtrlPlus = Qt::CTRL | Qt::Key_Plus;
const QKeyCombination CtrlMinus = Qt::CTRL | Qt::Key_Minus;

// An insert or a delete from a position, the position it shows and the table it leaves.
struct TableEdit {
    const char* what;
    int verses;
    int from;
    int shown;
    // In the form verseList() gives, so its size is also the count the label must show.
    std::vector<std::string> table;
};

class GrowShrinkTest : public EditorFixture {
public:
    void goTo(int position)
    {
        // Ends only when the position is reached, so one past the last verse would loop for ever;
        // a position at or before the current one does nothing.
        while (state().Pozycja < position)
            click("ForwardButton");
    }

    // The verses of the window's table as "mask/audience text".
    std::vector<std::string> verseList() const
    {
        std::vector<std::string> list;
        // The table's LiczbaWersow() is one more than the number of verses, which start at slot 1:
        // an empty table gives 1 and the loop does not run. Baza.liczbaWersow() is the plain
        // count.
        for (int slot = 1; slot < table().LiczbaWersow(); ++slot) {
            const szlg::TWidokWersu w = table().Baza[slot];
            list.push_back(std::to_string(w.Kod) + "/" + std::to_string(w.Odbiorca) + " " + std::string(w.Wers));
        }
        return list;
    }

    // The move buttons by their rule for the position and count now.
    std::string moveRule() const
    {
        // With no verses the position is still 1 and n is 0, so both directions give "--".
        const int n = table().Baza.liczbaWersow();
        const std::string back = state().Pozycja > 1 ? "++" : "--";
        const std::string forward = state().Pozycja < n ? "++" : "--";
        return back + forward;
    }

    // The table, the record shown, its status and count, and the move buttons by their rule.
    void expectShownAfter(const TableEdit& edit) const
    {
        EXPECT_EQ(verseList(), edit.table);
        EXPECT_EQ(state().Pozycja, edit.shown);
        EXPECT_EQ(status(), u"Baza: OK Pozycja: %1"_s.arg(edit.shown));
        EXPECT_EQ(caption("Label2"), u"Wersów: %1"_s.arg(edit.table.size()));
        EXPECT_EQ(moveButtons(), moveRule());
    }

    // The note about refused characters, in the status bar's second panel.
    QString note() const { return widget<TStatusBar>("StatusBar1").panelText(1); }
};

TEST_F(GrowShrinkTest, ANewDatabaseHasNoVersesAndNoFileName)
{
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(caption("Label1"), u"Plik: (nowa baza)"_s);
    EXPECT_EQ(caption("Label2"), u"Wersów: 0"_s);
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 1"_s);
    EXPECT_EQ(moveButtons(), "----");
    // All five genre boxes and both audience boxes are ticked, which a verse stores as mask 31 and
    // audience 0.
    EXPECT_EQ(boxes(), "11111 KM");
    EXPECT_TRUE(button("BitBtn2").isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), &edit("Edit1"));
    EXPECT_EQ(table().LiczbaWersow(), 1);
    EXPECT_TRUE(document().NazwaPliku.empty());
    EXPECT_FALSE(document().Zmieniona);
    EXPECT_TRUE(form->close()) << "nothing to ask about";
}

TEST_F(GrowShrinkTest, NewAsksAboutUnsavedChangesAsOpeningDoes)
{
    const QString path = load(verses(3));
    box("CheckBox5").click();
    // The move commits the ticked box to the table and so marks it changed.
    click("ForwardButton");
    dialogs->answerMessage(MessageResult::Cancel);
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(dialogs->lastMessage().text, ChangedQuestion);
    EXPECT_EQ(caption("Label1"), u"Plik: baza.szlg"_s);
    EXPECT_EQ(table().Baza.liczbaWersow(), 3);

    dialogs->answerMessage(MessageResult::No);
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(caption("Label1"), u"Plik: (nowa baza)"_s);
    // No gives the change up, so the file keeps its old bytes.
    EXPECT_EQ(readFile(path), verses(3));
}

// The first save of a new database asks for a name; the name, with .szlg added, becomes the
// window's file. A save as over an existing file asks first, and No writes nothing.
TEST_F(GrowShrinkTest, NewThenSaveAsWritesTheFileAndBindsTheWindowToIt)
{
    press(Qt::CTRL | Qt::Key_N);
    retype("Edit1", u"Ala ma kota"_s);
    retype("Edit2", u"ota"_s);
    dialogs->answerSaveFile(folder.filePath(u"nowa"_s));
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(dialogs->saveDialogsShown(), 1);
    // The save commits the typed texts as verse 1, with mask 31 from the five ticked boxes.
    EXPECT_EQ(readFile(folder.filePath(u"nowa.szlg"_s)), "31|ota|Ala ma kota\r\n");
    EXPECT_EQ(caption("Label1"), u"Plik: nowa.szlg"_s);
    EXPECT_EQ(caption("Label2"), u"Wersów: 1"_s);
    EXPECT_FALSE(document().Zmieniona);

    const QString other = writeFile(u"inna.szlg"_s, "00|a|b\r\n");
    retype("Edit1", u"Ala ma psa"_s);
    // No comes first, while the old bytes are still there to be kept; Yes then replaces them.
    for (const MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
        dialogs->forget();
        dialogs->answerSaveFile(other);
        dialogs->answerMessage(answer);
        press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages().at(0).text, u"Plik inna.szlg już istnieje. Zastąpić go?"_s);
        EXPECT_EQ(dialogs->messages().at(0).buttons, MessageButtons::YesNo);
        const bool replaced = answer == MessageResult::Yes;
        EXPECT_EQ(readFile(other), replaced ? "31|ota|Ala ma psa\r\n" : "00|a|b\r\n");
        EXPECT_EQ(caption("Label1"), replaced ? u"Plik: inna.szlg"_s : u"Plik: nowa.szlg"_s);
    }
    // The edited verse went only to the other file, so this one keeps the text of the first save.
    EXPECT_EQ(readFile(folder.filePath(u"nowa.szlg"_s)), "31|ota|Ala ma kota\r\n");

    click("BitBtn2");  // the new name is the window's file from now on
    // forget() cleared the count at the start of the Yes pass, so the 1 is that pass's own dialog
    // and this save has added none.
    EXPECT_EQ(dialogs->saveDialogsShown(), 1);
}

TEST_F(GrowShrinkTest, ACancelledOrFailedSaveAsKeepsTheWindowsFile)
{
    const QString path = load(verses(2));
    box("CheckBox5").click();
    click("ForwardButton");
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);  // cancelled
    EXPECT_TRUE(document().Zmieniona);

    // A directory of that name makes the write fail; the Yes below answers the question about
    // replacing it.
    QDir(folder.path()).mkdir(u"katalog.szlg"_s);
    dialogs->answerSaveFile(folder.filePath(u"katalog.szlg"_s));
    dialogs->answerMessage(MessageResult::Yes);
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    EXPECT_EQ(dialogs->lastMessage().kind, MessageKind::Error);
    EXPECT_EQ(caption("Label1"), u"Plik: baza.szlg"_s);
    // A failed save must leave name, path and changed mark alone, or the window would be bound to
    // a file that was not written.
    EXPECT_EQ(QString::fromStdString(document().NazwaPliku.string()), path);
    EXPECT_TRUE(document().Zmieniona);
}

// The new verse follows the one on screen with its genres and audience as committed, and is
// shown with the focus in the verse field. Each of the three keys inserts.
TEST_F(GrowShrinkTest, InsertPutsAnEmptyVerseAfterTheOneOnScreen)
{
    // Clicking K gives the verse on screen audience 1, and the new verse repeats mask and
    // audience: "2/1 wers 2" is followed by "2/1 ". An empty base has no verse to copy from, so
    // the new one gets 31/0 and is verse 1, not 2.
    const TableEdit inserts[] = {
        {"after the first", 3, 1, 2, {"1/1 wers 1", "1/1 ", "2/0 wers 2", "3/0 wers 3"}},
        {"in the middle", 3, 2, 3, {"1/0 wers 1", "2/1 wers 2", "2/1 ", "3/0 wers 3"}},
        {"at the end", 3, 3, 4, {"1/0 wers 1", "2/0 wers 2", "3/1 wers 3", "3/1 "}},
        {"into an empty base", 0, 1, 1, {"31/0 "}},
    };
    // Ctrl+= is the plus key without Shift on many keyboards, and the keypad's plus carries a
    // modifier of its own, so these are three different combinations.
    const QKeyCombination keys[] = {CtrlPlus, Qt::CTRL | Qt::Key_Equal,
                                    QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)};
    for (const TableEdit& i : inserts) {
        for (const QKeyCombination key : keys) {
            SCOPED_TRACE(std::string(i.what) + " with " + QKeySequence(key).toString().toStdString());
            restart();
            load(verses(i.verses));
            goTo(i.from);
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

TEST_F(GrowShrinkTest, InsertIntoAFullBaseIsRefusedAndChangesNothing)
{
    const QString path = load(verses(szlg::MaksLiczbaWersow));
    retype("Edit1", u"poprawiony"_s);
    press(CtrlPlus);
    EXPECT_EQ(table().Baza[1].Wers, "wers 1") << "not even the record on screen is committed";
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages().at(0).text, FullMessage);
    EXPECT_EQ(table().Baza.liczbaWersow(), szlg::MaksLiczbaWersow);
    EXPECT_EQ(state().Pozycja, 1);
    EXPECT_FALSE(document().Zmieniona);
    EXPECT_EQ(caption("Label2"), u"Wersów: 4999"_s);

    // This move commits the edit that the refusal left on screen. Deleting verse 4999 then shows
    // 4998, and the insert after it lands on 4999 again.
    click("OstatniButton");
    dialogs->answerMessage(MessageResult::Yes);
    press(CtrlMinus);
    press(CtrlPlus);  // room again for one
    EXPECT_EQ(table().Baza.liczbaWersow(), szlg::MaksLiczbaWersow);
    EXPECT_EQ(state().Pozycja, szlg::MaksLiczbaWersow);
    EXPECT_EQ(caption("Label2"), u"Wersów: 4999"_s);
}

TEST_F(GrowShrinkTest, DeleteAsksThenShowsTheVerseThatTookItsPlace)
{
    // The next verse moves up into the gap, so the position stays; after the last verse there is
    // none, and the position steps back from 3 to 2. Deleting the only verse leaves position 1
    // over an empty table.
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
            // Enter gives Yes here, while Escape still means No.
            EXPECT_EQ(dialogs->messages().at(0).buttons, MessageButtons::YesNoYesDefault);
            EXPECT_FALSE(document().Zmieniona);

            dialogs->answerMessage(MessageResult::Yes);
            press(key);
            expectShownAfter(d);
            // Deleting verse 1 shows "wers 2", deleting 2 shows "wers 3", and deleting 3, the
            // last, shows "wers 2".
            EXPECT_EQ(edit("Edit1").text(),
                      d.table.empty() ? QString() : u"wers %1"_s.arg(d.from == 3 ? 2 : d.from + 1));
            EXPECT_TRUE(document().Zmieniona);
        }
    }
}

TEST_F(GrowShrinkTest, DeletingTheOnlyVerseLeavesABaseThatSavesItsHeadersAlone)
{
    const QString path = load("# naglowek\r\n" + verses(1));
    dialogs->answerMessage(MessageResult::Yes);
    press(CtrlMinus);
    // The boxes go back to those of a new base, so that nothing of the deleted verse stays on
    // screen.
    EXPECT_EQ(boxes(), "11111 KM");
    press(CtrlMinus);  // no verse: nothing to ask
    EXPECT_EQ(dialogs->messages().size(), 1u);
    click("BitBtn2");
    // Header lines are kept apart from the verses, so the save still writes them.
    EXPECT_EQ(readFile(path), "# naglowek\r\n");
    EXPECT_FALSE(document().Zmieniona);
}

// Each commit that a database with no verses sees makes the typed text its first verse; the
// boxes alone make none.
TEST_F(GrowShrinkTest, TextTypedIntoAnEmptyBaseBecomesVerseOneAtEveryCommit)
{
    struct Commit {
        const char* what;
        std::function<void(GrowShrinkTest&)> act;
    };
    const Commit commits[] = {
        {"save", [](GrowShrinkTest& t) { t.click("BitBtn2"); }},
        {"close, Yes",
         [](GrowShrinkTest& t) {
             t.dialogs->answerMessage(MessageResult::Yes);
             t.form->close();
         }},
        {"open, Yes",
         [](GrowShrinkTest& t) {
             // The answer is for the question about unsaved changes, which comes up only if the
             // typed text counts as a change by then.
             t.dialogs->answerMessage(MessageResult::Yes);
             t.press(Qt::CTRL | Qt::Key_O);
         }},
        {"new, Yes",
         [](GrowShrinkTest& t) {
             t.dialogs->answerMessage(MessageResult::Yes);
             t.press(Qt::CTRL | Qt::Key_N);
         }},
        {"insert, then save",
         [](GrowShrinkTest& t) {
             t.press(CtrlPlus);
             t.click("BitBtn2");
         }},
    };
    for (const Commit& c : commits) {
        SCOPED_TRACE(c.what);
        restart();
        const QString path = load("# tylko naglowek\r\n");
        // CheckBox1 stands for 16, so clearing it in a full 31 leaves the 15 expected below. It is
        // the rhyme that makes the verse.
        box("CheckBox1").click();
        retype("Edit2", u"rym"_s);
        c.act(*this);
        // Read back from the disk, so the check does not depend on what the window holds after the
        // command. std::get throws if the reading failed.
        const auto wynik = szlg::CzytajBaze(QFile::encodeName(path).toStdString());
        const szlg::TBazaWersow& saved = std::get<szlg::WczytanaBaza>(wynik).baza;
        // The insert case saves two verses, the typed one and the empty one after it, so only a
        // minimum is asked.
        ASSERT_GE(saved.Baza.liczbaWersow(), 1);
        EXPECT_EQ(saved.Baza[1], (szlg::TWersBazy{15, "rym", "", 0}));
    }
}

struct NavigationKey {
    QKeyCombination key;
    const char* button;
};

// Each key does what its button does, wherever the focus is, and nothing while the button is
// disabled.
TEST_F(GrowShrinkTest, NavigationKeysAreTheirButtons)
{
    const NavigationKey keys[] = {
        {QKeyCombination(Qt::Key_PageUp), "BackButton"},
        {QKeyCombination(Qt::Key_PageDown), "ForwardButton"},
        {Qt::CTRL | Qt::Key_Home, "PierwszyButton"},
        {Qt::CTRL | Qt::Key_End, "OstatniButton"},
    };
    for (const NavigationKey& k : keys) {
        for (const int from : {1, 3, 5}) {
            // Two line edits, a check box and a push button, which have key handling of their own.
            for (const char* focus : {"Edit1", "Edit2", "CheckBox1", "BitBtn2"}) {
                SCOPED_TRACE(std::string(k.button) + " from " + std::to_string(from) + " in " + focus);
                restart();
                load(verses(5));
                goTo(from);
                widget(focus).setFocus();
                // Read before the key is pressed, since a move changes which buttons are enabled.
                const bool enabled = button(k.button).isEnabled();
                // A disabled button means no move: Page Up from 1 stays at 1, while from 3 it
                // gives 2 and Ctrl+End gives 5.
                const int expected = !enabled                                         ? from
                                     : std::string_view(k.button) == "BackButton"     ? from - 1
                                     : std::string_view(k.button) == "ForwardButton"  ? from + 1
                                     : std::string_view(k.button) == "PierwszyButton" ? 1
                                                                                      : 5;
                retype("Edit1", u"zmieniony"_s);
                press(k.key);
                EXPECT_EQ(state().Pozycja, expected);
                EXPECT_EQ(moveButtons(), moveRule());
                EXPECT_EQ(table().Baza[from].Wers == "zmieniony", enabled) << "committed as a move commits";
            }
        }
    }
}

TEST_F(GrowShrinkTest, StandardKeysAreTheirCommands)
{
    press(Qt::CTRL | Qt::Key_S);  // nothing loaded: the save button is disabled
    EXPECT_EQ(dialogs->saveDialogsShown(), 0);
    const QString path = writeFile(u"baza.szlg"_s, verses(3));
    dialogs->answerFile(path);
    press(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(dialogs->fileDialogsShown(), 1);
    EXPECT_EQ(table().Baza.liczbaWersow(), 3);

    box("CheckBox1").click();
    press(Qt::CTRL | Qt::Key_S);
    // Verse 1 has mask 1 and CheckBox1 adds 16, so its saved line starts with "17".
    EXPECT_EQ(readFile(path).substr(0, 2), "17");
    EXPECT_FALSE(document().Zmieniona);

    // The same box again makes a new change to ask about; Cancel keeps the window open and No
    // closes it.
    box("CheckBox1").click();
    dialogs->answerMessage(MessageResult::Cancel);
    press(Qt::CTRL | Qt::Key_Q);
    EXPECT_EQ(dialogs->lastMessage().text, ChangedQuestion);
    EXPECT_TRUE(form->isVisible());
    dialogs->answerMessage(MessageResult::No);
    press(Qt::CTRL | Qt::Key_Q);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(GrowShrinkTest, PastedCharactersThatTheFieldRefusesAreNamedInTheStatusBar)
{
    load(verses(1));
    QLineEdit& verse = edit("Edit1");
    verse.clear();
    QApplication::clipboard()->setText(u"Łódź фΩ ok"_s);
    verse.paste();
    // The two refused letters stood between spaces, and both spaces stay.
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
    // The focus is in Edit2 by now and the paste goes straight into the verse field, so no key or
    // focus change follows and only the passing of time can clear the note.
    verse.paste();
    EXPECT_TRUE(QTest::qWaitFor([&] { return note().isEmpty(); }, 8000));  // and the time

    struct Refused {
        const char* field;
        QString pasted;
        QString note;
    };
    // Visible characters are named as they are, unseen ones by code point: a tab is U+0009. The
    // rhyme field takes ten, so 13 letters leave 3 over and the 16 after ж leave 6; the noun
    // changes with the number, "3 znaki" but "6 znaków".
    const Refused refused[] = {
        {"Edit2", u"a|b"_s, u"Pominięto: |"_s},
        {"Edit2", u"abcdefghijklm"_s, u"Pominięto 3 znaki: brak miejsca w polu"_s},
        {"Edit1", u"a\tb\u200bc"_s, u"Pominięto: U+0009 U+200B"_s},
        {"Edit2", u"ж1234567890xyzwvu"_s, u"Pominięto: ж; brak miejsca na 6 znaków"_s},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.pasted.toStdString());
        QLineEdit& field = edit(r.field);
        // Emptied first, because the room for the paste depends on what the field already holds.
        field.clear();
        QApplication::clipboard()->setText(r.pasted);
        field.paste();
        EXPECT_EQ(note(), r.note);
    }
    click("BitBtn2");
    load(verses(2));  // a record shown anew takes the note away
    EXPECT_EQ(note(), QString());
}

// The note lies over no control: a click meant for the rhyme field reaches it, and so does the
// typing after it.
TEST_F(GrowShrinkTest, AfterARefusedPasteAClickIntoTheRhymeFieldTypesThere)
{
    load(verses(1));
    QLineEdit& verse = edit("Edit1");
    QLineEdit& rhyme = edit("Edit2");
    verse.setFocus();
    // Drops any selection, so that the paste adds to the text instead of replacing it.
    verse.end(false);
    QApplication::clipboard()->setText(u" ф"_s);
    press(Qt::CTRL | Qt::Key_V);
    ASSERT_EQ(note(), u"Pominięto: ф"_s);
    // The paste did add its leading space, so the text to compare with is read after it.
    const QString verseBefore = verse.text();

    QTest::mouseClick(&rhyme, Qt::LeftButton, {}, QPoint(4, rhyme.height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), &rhyme);
    // The click put the cursor near the left edge; from the end, the typed letters can be checked
    // with endsWith.
    rhyme.end(false);
    type(rhyme, u"zz"_s);

    EXPECT_TRUE(rhyme.text().endsWith(u"zz"_s));
    EXPECT_EQ(verse.text(), verseBefore);
    const QRect noteArea = widget<TStatusBar>("StatusBar1").geometry();
    // geometry() is relative to the parent, so adding the parent's origin within the form brings
    // the control and the status bar into the same coordinates.
    for (QWidget* control : {static_cast<QWidget*>(&verse), static_cast<QWidget*>(&rhyme),
                             static_cast<QWidget*>(&button("ForwardButton"))})
        EXPECT_FALSE(
            control->geometry().translated(control->parentWidget()->mapTo(form.get(), QPoint())).intersects(noteArea));
}

TEST_F(GrowShrinkTest, TheJumpAnswersANumberOutsideTheBaseWithoutMoving)
{
    load(verses(31));
    click("ForwardButton");
    // Both sides of the range: 32 is the first number past the 31 verses and 0 the last one before
    // verse 1. The window must stay at verse 2.
    for (const int number : {0, 99, 32, -1}) {
        dialogs->forget();
        dialogs->answerJump(number);
        press(Qt::CTRL | Qt::Key_G);
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages().at(0).text, u"Nie ma wersu %1: baza ma 31 wersów."_s.arg(number));
        EXPECT_EQ(state().Pozycja, 2);
    }
    load(verses(2));
    dialogs->forget();
    dialogs->answerJump(3);
    press(Qt::CTRL | Qt::Key_G);
    // The noun agrees with the count: 31 takes "wersów", 2 takes "wersy".
    EXPECT_EQ(dialogs->messages().at(0).text, u"Nie ma wersu 3: baza ma 2 wersy."_s);
}

// Yes (Enter) reads the lines and marks the table changed, so that a save writes CR LF; No
// reads the file as before.
TEST_F(GrowShrinkTest, AFileWithLineFeedsOnlyIsOfferedReadAsItsLines)
{
    for (const MessageResult answer : {MessageResult::Yes, MessageResult::No}) {
        SCOPED_TRACE(answer == MessageResult::Yes ? "Yes" : "No");
        restart();
        // Scripted before the load, since the question comes up during it.
        dialogs->answerMessage(answer);
        const QString path = load("# naglowek\n16|ota|Ala ma kota\n17|sa|Ala ma psa\n");
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages().at(0).text, LineFeedQuestion);
        EXPECT_EQ(dialogs->messages().at(0).buttons, MessageButtons::YesNoYesDefault);
        const bool split = answer == MessageResult::Yes;
        EXPECT_EQ(caption("Label2"), split ? u"Wersów: 2"_s : u"Wersów: 0"_s);
        EXPECT_EQ(document().Zmieniona, split);
        EXPECT_EQ(moveButtons(), split ? "--++" : "----");
        click("BitBtn2");
        // After No the file has no CR LF to divide it, so it is all one line. That line starts
        // with "#" and counts as a header, which leaves no verses, and the save puts one CR LF
        // behind its last LF. After Yes each line is written with its own CR LF.
        EXPECT_EQ(readFile(path), split ? "# naglowek\r\n16|ota|Ala ma kota\r\n17|sa|Ala ma psa\r\n"
                                        : "# naglowek\n16|ota|Ala ma kota\n17|sa|Ala ma psa\n\r\n");
    }
    restart();
    load("16|a|jeden\n17|b|dwa\n18|c|trzy\n");  // one long verse, whose line ends hide two more
    EXPECT_EQ(dialogs->lastMessage().text,
              u"Linie tego pliku kończą się samym LF, więc widać w nim tylko 1 wers z 3. Wczytać go, dzieląc linie "
              u"także na LF? Zapis zapisze je z CR LF."_s);
    restart();
    load(verses(3));
    EXPECT_TRUE(dialogs->messages().empty()) << "CR LF files are read without a question";
}

// The first cells of the rows of the README's table of keys.
std::set<QString> readmeKeys()
{
    // If the file does not open, no line is read and the set stays empty, which fails the
    // comparison with the window's list.
    std::ifstream readme(SZLG_README);
    std::set<QString> keys;
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("## "))
            inSection = line == "## Keys of the window";
        if (inSection && line.starts_with("| ") && !line.starts_with("| key") && !line.starts_with("|---")) {
            // Takes what lies between the opening "| " and the next " |". For a cell with F1 in
            // back quotes, end is 6, so the four characters from 2 are the cell, and the quotes
            // are then removed.
            const std::size_t end = line.find(" |", 2);
            keys.insert(QString::fromUtf8(line.substr(2, end - 2)).remove(u'`'));
        }
    }
    return keys;
}

TEST_F(GrowShrinkTest, F1ListsEveryKeyAsTheReadmeDoes)
{
    press(QKeyCombination(Qt::Key_F1));
    ASSERT_EQ(dialogs->keyListsShown().size(), 1u);
    const std::vector<KeyHelp>& list = dialogs->keyListsShown().at(0);
    std::set<QString> listed;
    for (const KeyHelp& key : list) {
        EXPECT_FALSE(key.what.isEmpty()) << key.keys.toStdString();
        // insert() gives false in second when the key is already in the set.
        EXPECT_TRUE(listed.insert(key.keys).second) << key.keys.toStdString() << " twice";
    }
    for (const char* key : {"Ctrl+N", "Ctrl+Shift+S", "Ctrl++", "Ctrl+-", "Ctrl+End", "F1", "Alt+O", "Alt+D"})
        EXPECT_TRUE(listed.contains(QString::fromLatin1(key))) << key;
    // Alt+O is wanted above, but not as the key of an entry that names "Ostatni".
    EXPECT_FALSE(std::ranges::any_of(
        list, [](const KeyHelp& k) { return k.what.contains(u"Ostatni"_s) && k.keys == u"Alt+O"_s; }));
    // Compares both ways: a key missing from the README or from the window's list fails.
    EXPECT_EQ(readmeKeys(), listed);
}

// On a low screen, or at a large scale, the list scrolls: the dialog and its button stay on the screen.
TEST_F(GrowShrinkTest, TheKeyListFitsOnTheScreenAndItsButtonCanBeReached)
{
    const std::vector<KeyHelp> list(120, KeyHelp{u"Ctrl+Shift+F12"_s, u"Coś, co robi ten klawisz"_s});
    KeysDialog dialog(list, form.get());
    dialog.show();
    // The dialog's place on the screen can be relied on only once it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect room = dialog.screen()->availableGeometry();
    // The frame includes the title bar and borders, which need room too.
    EXPECT_LE(dialog.frameGeometry().height(), room.height());
    const auto* close = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    EXPECT_TRUE(close->isVisible());
    EXPECT_TRUE(room.contains(QRect(close->mapToGlobal(QPoint(0, 0)), close->size())));
}

// Every user of the counts, through the window, at both ends of the table and its headers.
TEST_F(GrowShrinkTest, TheCountsHoldForEveryUserAtTheLimits)
{
    // No verse, one, one below the limit and the limit itself, each without header lines and with
    // the most allowed.
    for (const int count : {0, 1, szlg::MaksLiczbaWersow - 1, szlg::MaksLiczbaWersow}) {
        for (const int headers : {0, szlg::MaksLiczbaNaglowkow}) {
            SCOPED_TRACE(std::to_string(count) + " verses, " + std::to_string(headers) + " header lines");
            restart();
            std::string bytes;
            for (int h = 0; h < headers; ++h)
                bytes += "# naglowek\r\n";
            const QString path = load(bytes + verses(count));
            EXPECT_EQ(caption("Label2"), u"Wersów: %1"_s.arg(count));
            EXPECT_EQ(moveButtons(), count > 1 ? "--++" : "----");
            if (count > 1) {
                press(Qt::CTRL | Qt::Key_End);
                EXPECT_EQ(state().Pozycja, count);
                EXPECT_EQ(moveButtons(), "++--");
                // Cancelled, since only the last verse number that the dialog offers is looked at.
                dialogs->answerJump(std::nullopt);
                press(Qt::CTRL | Qt::Key_G);
                EXPECT_EQ(dialogs->lastJumpOffered().last, count);
            }
            box("CheckBox5").click();
            click("BitBtn2");
            const std::string saved = readFile(path);
            // One line end for each header and verse. With no verses the clicked box adds no line,
            // because a box alone makes no verse.
            EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), count + headers);
            // Like LiczbaWersow() below, this gives one more than the number of lines held.
            EXPECT_EQ(table().LiczbaNaglowkow(), headers + 1);
            EXPECT_EQ(table().LiczbaWersow(), count + 1);
        }
    }
}

}  // namespace
