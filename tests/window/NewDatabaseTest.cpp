/*
 * Drives the editor window through its keyboard shortcuts to start a new database and to save one
 * under a new name. Tests queue answers in the dialogs stub before the key press that needs them,
 * then read back captions, the document's flags and the bytes on disk. An edit to a control counts
 * as a change once a move or a save has taken it into the table, so tests that need unsaved
 * changes click a box and then move.
 */
#include "TableWindowTest.h"

using namespace Qt::StringLiterals;

namespace {

class NewDatabaseTest : public TableWindowTest {};

TEST_F(NewDatabaseTest, ANewDatabaseHasNoVersesAndNoFileName)
{
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(caption("Label1"), u"Plik: (nowa baza)"_s);
    EXPECT_EQ(caption("Label2"), u"Wersów: 0"_s);
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 1"_s);
    EXPECT_EQ(moveButtons(), "----");
    EXPECT_EQ(boxes(), "11111 KM");
    EXPECT_TRUE(button("BitBtn2").isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), &edit("Edit1"));
    // LiczbaWersow gives 1 here although the label counts 0 verses, so the two must not be swapped
    // for each other.
    EXPECT_EQ(table().LiczbaWersow(), 1);
    EXPECT_TRUE(document().NazwaPliku.empty());
    EXPECT_FALSE(document().Zmieniona);
    EXPECT_TRUE(form->close()) << "nothing to ask about";
}

TEST_F(NewDatabaseTest, NewAsksAboutUnsavedChangesAsOpeningDoes)
{
    const QString path = load(verses(3));
    box("CheckBox5").click();
    // The move commits the ticked box to the table; without it the document would not yet be
    // marked as changed.
    click("ForwardButton");
    dialogs->answerMessage(MessageResult::Cancel);
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(dialogs->lastMessage().text, ChangedQuestion);
    EXPECT_EQ(caption("Label1"), u"Plik: baza.szlg"_s);
    EXPECT_EQ(table().Baza.liczbaWersow(), 3);

    dialogs->answerMessage(MessageResult::No);
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(caption("Label1"), u"Plik: (nowa baza)"_s);
    // Answering No drops the change, so the file still holds the bytes it was loaded from.
    EXPECT_EQ(readFile(path), verses(3));
}

// The first save of a new database asks for a name; the name, with .szlg added, becomes the
// window's file. A save as over an existing file asks first, and No writes nothing.
TEST_F(NewDatabaseTest, NewThenSaveAsWritesTheFileAndBindsTheWindowToIt)
{
    press(Qt::CTRL | Qt::Key_N);
    retype("Edit1", u"Ala ma kota"_s);
    retype("Edit2", u"ota"_s);
    dialogs->answerSaveFile(folder.filePath(u"nowa"_s));
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(dialogs->saveDialogsShown(), 1);
    // 31 is 16+8+4+2+1, the five genre boxes that a new database starts with ticked.
    EXPECT_EQ(readFile(folder.filePath(u"nowa.szlg"_s)), "31|ota|Ala ma kota\r\n");
    EXPECT_EQ(caption("Label1"), u"Plik: nowa.szlg"_s);
    EXPECT_EQ(caption("Label2"), u"Wersów: 1"_s);
    EXPECT_FALSE(document().Zmieniona);

    const QString other = writeFile(u"inna.szlg"_s, "00|a|b\r\n");
    retype("Edit1", u"Ala ma psa"_s);
    // No has to come first: after Yes the other file is replaced and the window bound to it, and
    // the expectations for No could not hold.
    for (const MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
        // Drops the messages of the earlier pass, so that exactly one is counted below.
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
    EXPECT_EQ(readFile(folder.filePath(u"nowa.szlg"_s)), "31|ota|Ala ma kota\r\n");

    click("BitBtn2");  // the new name is the window's file from now on
    EXPECT_EQ(dialogs->saveDialogsShown(), 1);
}

TEST_F(NewDatabaseTest, ACancelledOrFailedSaveAsKeepsTheWindowsFile)
{
    const QString path = load(verses(2));
    box("CheckBox5").click();
    click("ForwardButton");
    // No file name was queued for this dialog, which acts as a cancel.
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);  // cancelled
    EXPECT_TRUE(document().Zmieniona);

    // A folder with the target's name makes the write fail, after the question about replacing it
    // has been answered Yes.
    QDir(folder.path()).mkdir(u"katalog.szlg"_s);
    dialogs->answerSaveFile(folder.filePath(u"katalog.szlg"_s));
    dialogs->answerMessage(MessageResult::Yes);
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    EXPECT_EQ(dialogs->lastMessage().kind, MessageKind::Error);
    EXPECT_EQ(caption("Label1"), u"Plik: baza.szlg"_s);
    EXPECT_EQ(QString::fromStdString(document().NazwaPliku.string()), path);
    EXPECT_TRUE(document().Zmieniona);
}

}  // namespace
