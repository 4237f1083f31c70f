#include "EditorFixture.h"

#include "Load.h"
#include "Save.h"
#include "Version.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>

#include <functional>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

const QString Caption = u"Szlagierownik DataBase Editor v."_s;

class UndoTest : public EditorFixture {
protected:
    // Ctrl+Z and Ctrl+Y where no field has the focus: the table's steps.
    void undo() { pressOutsideFields(Qt::CTRL | Qt::Key_Z); }
    void redo() { pressOutsideFields(Qt::CTRL | Qt::Key_Y); }
    void pressOutsideFields(QKeyCombination keys)
    {
        button("BitBtn1").setFocus();
        press(keys);
    }
    std::string written() const { return szlg::ZapisBazy(table()).bajty; }
    // What a save writes of the file as it reads, before anything is done to it.
    static std::string asRead(const std::string& bytes)
    {
        return szlg::ZapisBazy(std::get<szlg::TBazaWersow>(szlg::DekodujBaze(bytes))).bajty;
    }
    QString shownTitle() const { return form->windowHandle()->title(); }
};

// What the right-click menu of a field showed and did: whether Undo and Redo were enabled, and
// the field's text after the entry chosen.
struct MenuChoice {
    bool undo = false;
    bool redo = false;
    QString text;
};

MenuChoice chooseInMenu(QLineEdit& field, const QString& entry)
{
    MenuChoice seen;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return ADD_FAILURE() << "no menu shown";
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(u"&Undo"_s))
                seen.undo = action->isEnabled();
            if (action->text().startsWith(u"&Redo"_s))
                seen.redo = action->isEnabled();
            if (action->text().startsWith(entry) && action->isEnabled())
                action->trigger();
        }
        menu->close();
    });
    QContextMenuEvent click(QContextMenuEvent::Keyboard, QPoint(4, 4), field.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&field, &click);
    seen.text = field.text();
    return seen;
}

struct Step {
    const char* name;
    std::string loaded;
    std::function<void(UndoTest&)> change;
    int shownAfterUndo;  // the verse that the undo shows
    int shownAfterRedo;
};

}  // namespace

// Each kind of change is one step: undone, the table is the loaded one and counts as
// unchanged; redone, it is the changed one again, and a save writes what the change wrote.
TEST_F(UndoTest, EveryKindOfChangeIsOneStepUndoneAndRedone)
{
    const Step steps[] = {
        {"an edit and a move", verses(3),
         [](UndoTest& t) {
             t.retype("Edit1", u"poprawiony"_s);
             t.click("ForwardButton");
         },
         1, 1},
        {"a genre ticked and a move", verses(3),
         [](UndoTest& t) {
             t.click("ForwardButton");
             t.box("CheckBox1").click();
             t.click("BackButton");
         },
         2, 2},
        {"an insert", verses(3), [](UndoTest& t) { t.press(Qt::CTRL | Qt::Key_Plus); }, 1, 2},
        {"a delete in the middle", verses(3),
         [](UndoTest& t) {
             t.click("ForwardButton");
             t.dialogs->answerMessage(MessageResult::Yes);
             t.press(Qt::CTRL | Qt::Key_Minus);
         },
         2, 2},
        {"the first verse of an empty base", "# tylko naglowek\r\n",
         [](UndoTest& t) {
             t.retype("Edit1", u"pierwszy"_s);
             t.click("BitBtn2");  // its commit makes the verse
         },
         1, 1},
        {"the file read again with LF line ends", "16|a|jeden\n17|b|dwa\n18|c|trzy\n", [](UndoTest&) {}, 1, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        restart();
        dialogs->answerMessage(MessageResult::Yes);  // the LF question, where it comes
        const QString path = load(s.loaded);
        const std::string loaded = asRead(s.loaded);
        s.change(*this);
        click("BitBtn2");
        const std::string changed = readFile(path);
        ASSERT_NE(changed, loaded);
        ASSERT_FALSE(document().Zmieniona);

        undo();
        EXPECT_EQ(written(), loaded);
        EXPECT_EQ(state().Pozycja, s.shownAfterUndo);
        EXPECT_EQ(status(), u"Baza: OK Pozycja: "_s + QString::number(s.shownAfterUndo));
        EXPECT_TRUE(document().Zmieniona);  // the file holds the change
        undo();                             // nothing older: nothing happens
        EXPECT_EQ(written(), loaded);

        redo();
        EXPECT_EQ(written(), changed);
        EXPECT_EQ(state().Pozycja, s.shownAfterRedo);
        EXPECT_FALSE(document().Zmieniona);  // back at what the save wrote
        undo();
        click("BitBtn2");
        EXPECT_EQ(readFile(path), loaded);
        redo();
        click("BitBtn2");
        EXPECT_EQ(readFile(path), changed);
    }
}

// Undone back to what was loaded, the base is unchanged: no mark in the title, no question.
TEST_F(UndoTest, UndoneToTheLoadedStateClosingAsksNothing)
{
    load(verses(3));
    EXPECT_EQ(shownTitle(), Caption + QLatin1StringView(ProgramVersion));
    box("CheckBox2").click();
    click("ForwardButton");
    retype("Edit2", u"inny"_s);
    click("ForwardButton");
    EXPECT_TRUE(document().Zmieniona);
    EXPECT_EQ(shownTitle(), Caption + QLatin1StringView(ProgramVersion) + u"*"_s);

    undo();
    EXPECT_EQ(state().Pozycja, 2);
    undo();
    EXPECT_EQ(state().Pozycja, 1);
    EXPECT_FALSE(document().Zmieniona);
    EXPECT_EQ(shownTitle(), Caption + QLatin1StringView(ProgramVersion));
    dialogs->forget();
    form->close();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_FALSE(form->isVisible());
}

// The field's own typing goes first, a paste with characters left out included; then the
// table's steps, each showing its verse.
TEST_F(UndoTest, CtrlZInAFieldTakesBackItsTypingFirst)
{
    load(verses(3));
    retype("Edit1", u"pierwszy poprawiony"_s);
    click("ForwardButton");
    QLineEdit& verse = edit("Edit1");
    verse.setFocus();
    verse.end(false);
    type(verse, u" dopisane"_s);
    QApplication::clipboard()->setText(u"ab ф Ω cd"_s);
    press(Qt::CTRL | Qt::Key_V);
    ASSERT_EQ(verse.text(), u"wers 2 dopisaneab   cd"_s);

    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(verse.text(), u"wers 2 dopisane"_s);
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(verse.text(), u"wers 2"_s);
    EXPECT_EQ(state().Pozycja, 2);
    press(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(verse.text(), u"wers 2 dopisane"_s);
    press(Qt::CTRL | Qt::Key_Z);

    press(Qt::CTRL | Qt::Key_Z);  // no typing left: the commit of verse 1
    EXPECT_EQ(state().Pozycja, 1);
    EXPECT_EQ(verse.text(), u"wers 1"_s);
    EXPECT_FALSE(document().Zmieniona);
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(verse.text(), u"pierwszy poprawiony"_s);
}

// A paste that the field mends wipes Qt's own history of the field; the menu steps the one
// that Ctrl+Z and Ctrl+Y step, in the verse field, whose menu the spelling extends, and the rhyme's.
TEST_F(UndoTest, TheFieldsMenuUndoesAndRedoesAsCtrlZAndCtrlYDo)
{
    load(verses(2));
    const QString undo = u"&Undo"_s;
    const QString redo = u"&Redo"_s;
    for (const char* name : {"Edit1", "Edit2"}) {
        SCOPED_TRACE(name);
        QLineEdit& field = edit(name);
        const QString stored = field.text();
        field.setFocus();
        field.end(false);
        EXPECT_FALSE(chooseInMenu(field, undo).undo);
        type(field, u"ab"_s);
        QApplication::clipboard()->setText(u"xy \u0444"_s);
        press(Qt::CTRL | Qt::Key_V);
        const QString pasted = field.text();
        ASSERT_NE(pasted, stored + u"ab"_s);

        const MenuChoice first = chooseInMenu(field, undo);
        EXPECT_TRUE(first.undo);
        EXPECT_FALSE(first.redo);
        EXPECT_EQ(first.text, stored + u"ab"_s);
        EXPECT_EQ(chooseInMenu(field, undo).text, stored);
        const MenuChoice back = chooseInMenu(field, redo);
        EXPECT_FALSE(back.undo);
        EXPECT_TRUE(back.redo);
        EXPECT_EQ(back.text, stored + u"ab"_s);
        press(Qt::CTRL | Qt::Key_Y);
        EXPECT_EQ(field.text(), pasted);
        EXPECT_FALSE(chooseInMenu(field, redo).redo);
        press(QKeyCombination(Qt::Key_Escape));
    }
}

// Escape puts the record's text back, and Ctrl+Z takes that back in turn.
TEST_F(UndoTest, EscapePutsBackTheStoredTextAsAStepOfTheField)
{
    load(verses(2));
    for (const char* field : {"Edit1", "Edit2"}) {
        SCOPED_TRACE(field);
        QLineEdit& e = edit(field);
        const QString stored = e.text();
        e.setFocus();
        retype(field, u"zmiana"_s);
        press(QKeyCombination(Qt::Key_Escape));
        EXPECT_EQ(e.text(), stored);
        press(Qt::CTRL | Qt::Key_Z);
        EXPECT_EQ(e.text(), u"zmiana"_s);
        press(QKeyCombination(Qt::Key_Escape));
    }
    click("ForwardButton");
    EXPECT_FALSE(document().Zmieniona);
}

// The oldest steps go first; undone as far as it goes, the table still holds the first change,
// and it is no longer the loaded one.
TEST_F(UndoTest, TheHistoryKeepsTheLatestTenThousandSteps)
{
    load(verses(2));
    constexpr int Steps = 10'001;
    for (int i = 0; i < Steps; ++i) {
        box("CheckBox5").click();
        click(i % 2 ? "BackButton" : "ForwardButton");
    }
    EXPECT_EQ(form->historia().count(), 10'000);
    while (form->historia().canUndo())
        undo();
    EXPECT_TRUE(document().Zmieniona);
    EXPECT_NE(table().Baza[1].Kod, 1);  // verse 1's first tick was dropped from the history
    EXPECT_EQ(table().Baza[2].Kod, 2);
}

// Opening and a new base start a history of their own.
TEST_F(UndoTest, OpenAndNewClearTheHistory)
{
    load(verses(2));
    box("CheckBox5").click();
    click("ForwardButton");
    dialogs->answerMessage(MessageResult::No);
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_FALSE(form->historia().canUndo());
    retype("Edit1", u"nowy"_s);
    dialogs->answerMessage(MessageResult::No);
    load(verses(2));
    EXPECT_FALSE(form->historia().canUndo());
    undo();
    EXPECT_EQ(written(), asRead(verses(2)));
    EXPECT_FALSE(document().Zmieniona);
}
