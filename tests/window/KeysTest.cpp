/*
 * Presses the window's shortcuts and checks that they act as the matching buttons and commands,
 * including the cases where they must do nothing. Dialogs are scripted: a file, number or reply is
 * queued first, then the key is pressed and the recorded messages are examined. The last part
 * compares the list of keys shown by F1 with the table in the README, so a key added to one has to
 * be added to the other, and checks that the list's dialog fits on the screen.
 */
#include "TableWindowTest.h"

#include "KeysDialog.h"

using namespace Qt::StringLiterals;

namespace {

class KeysTest : public TableWindowTest {};

struct NavigationKey {
    QKeyCombination key;
    const char* button;
};

// Each key does what its button does, wherever the focus is, and nothing while the button is
// disabled.
TEST_F(KeysTest, NavigationKeysAreTheirButtons)
{
    const NavigationKey keys[] = {
        {QKeyCombination(Qt::Key_PageUp), "BackButton"},
        {QKeyCombination(Qt::Key_PageDown), "ForwardButton"},
        {Qt::CTRL | Qt::Key_Home, "PierwszyButton"},
        {Qt::CTRL | Qt::Key_End, "OstatniButton"},
    };
    for (const NavigationKey& k : keys) {
        for (const int from : {1, 3, 5}) {
            for (const char* focus : {"Edit1", "Edit2", "CheckBox1", "BitBtn2"}) {
                SCOPED_TRACE(std::string(k.button) + " from " + std::to_string(from) + " in " + focus);
                restart();
                load(verses(5));
                goTo(from);
                widget(focus).setFocus();
                // Read before the key is pressed, because the move itself can enable or disable
                // the button.
                const bool enabled = button(k.button).isEnabled();
                // From 3 the four keys lead to 2, 4, 1 and 5; a disabled button leaves the
                // position as it was. The names are compared as string_view because == on two char
                // pointers would compare addresses.
                const int expected = !enabled                                         ? from
                                     : std::string_view(k.button) == "BackButton"     ? from - 1
                                     : std::string_view(k.button) == "ForwardButton"  ? from + 1
                                     : std::string_view(k.button) == "PierwszyButton" ? 1
                                                                                      : 5;
                // This edit shows whether a commit took place: a move stores it in the verse being
                // left, while a key whose button is disabled must leave the stored text alone.
                retype("Edit1", u"zmieniony"_s);
                press(k.key);
                EXPECT_EQ(state().Pozycja, expected);
                EXPECT_EQ(moveButtons(), moveRule());
                EXPECT_EQ(table().Baza[from].Wers == "zmieniony", enabled) << "committed as a move commits";
            }
        }
    }
}

TEST_F(KeysTest, StandardKeysAreTheirCommands)
{
    press(Qt::CTRL | Qt::Key_S);  // nothing loaded: the save button is disabled
    EXPECT_EQ(dialogs->saveDialogsShown(), 0);
    const QString path = writeFile(u"baza.szlg"_s, verses(3));
    dialogs->answerFile(path);
    press(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(dialogs->fileDialogsShown(), 1);
    EXPECT_EQ(table().Baza.liczbaWersow(), 3);

    // Verse 1 has genres 1, and ticking CheckBox1 adds 16, so the saved line begins with 17.
    box("CheckBox1").click();
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(readFile(path).substr(0, 2), "17");
    EXPECT_FALSE(document().Zmieniona);

    // Changes the table again after the save, as otherwise quitting would have nothing to ask.
    // Cancel is tried before No because No closes the window.
    box("CheckBox1").click();
    dialogs->answerMessage(MessageResult::Cancel);
    press(Qt::CTRL | Qt::Key_Q);
    EXPECT_EQ(dialogs->lastMessage().text, ChangedQuestion);
    EXPECT_TRUE(form->isVisible());
    dialogs->answerMessage(MessageResult::No);
    press(Qt::CTRL | Qt::Key_Q);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(KeysTest, TheJumpAnswersANumberOutsideTheBaseWithoutMoving)
{
    load(verses(31));
    // Starting from 2 rather than 1 makes a wrong reset to the first verse visible.
    click("ForwardButton");
    for (const int number : {0, 99, 32, -1}) {
        // Clears the messages of the previous pass, so that the count of one below holds for each
        // number.
        dialogs->forget();
        dialogs->answerJump(number);
        press(Qt::CTRL | Qt::Key_G);
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages().at(0).text, u"Nie ma wersu %1: baza ma 31 wersów."_s.arg(number));
        EXPECT_EQ(state().Pozycja, 2);
    }
    // A second size checks the plural in the message: 31 takes "wersów", 2 takes "wersy".
    load(verses(2));
    dialogs->forget();
    dialogs->answerJump(3);
    press(Qt::CTRL | Qt::Key_G);
    EXPECT_EQ(dialogs->messages().at(0).text, u"Nie ma wersu 3: baza ma 2 wersy."_s);
}

// The first cells of the rows of the README's table of keys.
std::set<QString> readmeKeys()
{
    // If the file can't be opened the loop never runs and the set stays empty, which makes the
    // comparison with the F1 list fail.
    std::ifstream readme(SZLG_README);
    std::set<QString> keys;
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        // Each second-level heading sets the flag anew, so the section ends at the next one.
        if (line.starts_with("## "))
            inSection = line == "## Keys of the window";
        if (inSection && line.starts_with("| ") && !line.starts_with("| key") && !line.starts_with("|---")) {
            // The search starts behind the leading "| ". In "| `Ctrl+N` | new" it finds 10, so 8
            // characters are taken, and without the backticks they give Ctrl+N.
            const std::size_t end = line.find(" |", 2);
            keys.insert(QString::fromUtf8(line.substr(2, end - 2)).remove(u'`'));
        }
    }
    return keys;
}

TEST_F(KeysTest, F1ListsEveryKeyAsTheReadmeDoes)
{
    press(QKeyCombination(Qt::Key_F1));
    ASSERT_EQ(dialogs->keyListsShown().size(), 1u);
    const std::vector<KeyHelp>& list = dialogs->keyListsShown().at(0);
    std::set<QString> listed;
    for (const KeyHelp& key : list) {
        EXPECT_FALSE(key.what.isEmpty()) << key.keys.toStdString();
        // Comparing sets below would hide a key listed twice, so duplicates are caught on
        // insertion.
        EXPECT_TRUE(listed.insert(key.keys).second) << key.keys.toStdString() << " twice";
    }
    for (const char* key : {"Ctrl+N", "Ctrl+Shift+S", "Ctrl++", "Ctrl+-", "Ctrl+End", "F1", "Alt+O", "Alt+D"})
        EXPECT_TRUE(listed.contains(QString::fromLatin1(key))) << key;
    // The captions of both the open and the last button mark the letter O, yet the list may not
    // give Alt+O for the last one.
    EXPECT_FALSE(std::ranges::any_of(
        list, [](const KeyHelp& k) { return k.what.contains(u"Ostatni"_s) && k.keys == u"Alt+O"_s; }));
    EXPECT_EQ(readmeKeys(), listed);
}

// On a low screen, or at a large scale, the list scrolls: the dialog and its button stay on the screen.
TEST_F(KeysTest, TheKeyListFitsOnTheScreenAndItsButtonCanBeReached)
{
    // 120 rows are meant to be taller than the screen, so that the height limit is put to the
    // test.
    const std::vector<KeyHelp> list(120, KeyHelp{u"Ctrl+Shift+F12"_s, u"Coś, co robi ten klawisz"_s});
    KeysDialog dialog(list, form.get());
    dialog.show();
    // The frame and its place on the screen are only meaningful once the window system has shown
    // the dialog.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect room = dialog.screen()->availableGeometry();
    EXPECT_LE(dialog.frameGeometry().height(), room.height());
    const auto* close = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    EXPECT_TRUE(close->isVisible());
    EXPECT_TRUE(room.contains(QRect(close->mapToGlobal(QPoint(0, 0)), close->size())));
}

}  // namespace
