/*
 * Drives the editor window as a user does, through loading, opening, saving and closing a
 * database, and compares captions, message boxes and the bytes on disk. The usual path is to load
 * a file, change a verse, queue the answers to the boxes, give the command and read back what the
 * boxes showed. Answers must be queued before the command that raises the box. Messages pile up
 * between commands, so tests that count them call forget() first where earlier ones could be in
 * the way.
 */
#include "EditorFixture.h"

#include "Format.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString CannotRead = u"Błąd: nie mogę odczytać pliku"_s;
const QString CannotSave = u"Błąd: nie mogę zapisać bazy. Sprawdź, czy dysk nie jest uszkodzony, zabezpieczony przed "
                           u"zapisem lub czy masz prawo do zapisu."_s;
const QString ChangedQuestion = u"Baza danych została zmieniona. Zapisać zmiany?"_s;

class CommandsTest : public EditorFixture {
protected:
    // Everything of the window and the table that a refused command must leave alone.
    struct Snapshot {
        // The defaulted comparison takes in each field declared here, so a field added to the
        // struct is checked by the refusal and cancel tests once snapshot() fills it.
        QString label1, label2, status, verse;
        std::string boxes, moves;
        std::filesystem::path nazwaPliku;
        int pozycja, liczbaWersow;
        bool zmieniona, saveEnabled;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const
    {
        // The values go to the fields by position, so their order must follow the declaration of
        // Snapshot.
        return {caption("Label1"),
                caption("Label2"),
                status(),
                edit("Edit1").text(),
                boxes(),
                moveButtons(),
                document().NazwaPliku,
                state().Pozycja,
                table().LiczbaWersow(),
                document().Zmieniona,
                button("BitBtn2").isEnabled()};
    }

    // Leaves the table with an unsaved change: a genre box cleared and committed by a move.
    void changeAndMove()
    {
        // Needs a verse after the shown one, as the forward button is off at the last. The
        // position ends one higher: from verse 1 of 3 the caller is at 2.
        box("CheckBox5").click();
        click("ForwardButton");
        // A failed assertion here leaves only this helper; the calling test runs on with the
        // failure recorded.
        ASSERT_TRUE(document().Zmieniona);
    }
};

TEST_F(CommandsTest, RightAfterStartNothingIsLoaded)
{
    EXPECT_EQ(status(), u"Baza: -- Pozycja: --"_s);
    EXPECT_EQ(caption("Label1"), u"Plik: --"_s);
    EXPECT_EQ(moveButtons(), "----");
    EXPECT_FALSE(button("BitBtn2").isEnabled());
    EXPECT_EQ(table().LiczbaWersow(), 0);
    // With nothing loaded there is nothing to lose, so the window closes without a question.
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(CommandsTest, LoadingEnablesEditingAndShowsCountNameAndRecordOne)
{
    load(verses(3));
    EXPECT_EQ(caption("Label2"), u"Wersów: 3"_s);
    EXPECT_EQ(widget<QLabel>("Label2").width(), widget("Label2").fontMetrics().horizontalAdvance(u"Wersów: 3"_s));
    EXPECT_EQ(caption("Label1"), u"Plik: baza.szlg"_s);
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 1"_s);
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "K", "M", "Edit1",
                             "Edit2", "BitBtn1", "BitBtn2", "ForwardButton", "OstatniButton"})
        EXPECT_TRUE(widget(name).isEnabled()) << name;
    // One sign for each move button, a plus for an enabled one: at the first of three verses the
    // two that go back are off and the two that go forward are on.
    EXPECT_EQ(moveButtons(), "--++");
    EXPECT_EQ(edit("Edit1").text(), u"wers 1"_s);
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(CommandsTest, FileNameIsWhatFollowsTheLastSeparator)
{
    QStringList names = {u"baza.szlg"_s};
#ifndef _WIN32  // names of files here, where Windows has a drive and a folder
    // Outside Windows the colon and the backslash are ordinary letters of a file name, so these
    // are whole names of files in the test's folder. The caption still cuts them there:
    // "dysk:baza.szlg" shows as "baza.szlg".
    names += {u"dysk:baza.szlg"_s, u"folder\\baza.szlg"_s};
#endif
    for (const QString& name : names) {
        open(writeFile(name, verses(1)));
        EXPECT_EQ(caption("Label1"), u"Plik: baza.szlg"_s) << name.toStdString();
    }
}

// A name that fits is shown whole; a longer one gives up letters in its middle, up to the
// group's edge. The tooltip holds the whole path either way.
TEST_F(CommandsTest, ALongFileNameIsShortenedInItsMiddleAndShownWholeAsATooltip)
{
    // The reference stays good through the test because the window is not restarted between the
    // loads.
    const QLabel& label = widget<QLabel>("Label1");
    const QString longName = u"bardzo-dluga-nazwa-bazy-wersow-ostateczna.szlg"_s;
    // The long name must come last, since the checks after the loop read the caption that the last
    // round left.
    for (const QString& name : {u"baza.szlg"_s, longName}) {
        SCOPED_TRACE(name.toStdString());
        open(writeFile(name, verses(1)));
        EXPECT_EQ(label.toolTip(), QDir::toNativeSeparators(folder.filePath(name)));
        EXPECT_LT(label.geometry().right(), widget("GroupBox2").width() - 2);
        EXPECT_EQ(label.width(), label.fontMetrics().horizontalAdvance(label.text()));
    }
    EXPECT_TRUE(label.text().startsWith(u"Plik: bardzo-"_s)) << label.text().toStdString();
    EXPECT_TRUE(label.text().endsWith(u".szlg"_s)) << label.text().toStdString();
    EXPECT_TRUE(label.text().contains(u'…'));
    // A short name after a shortened one must get its full caption back, so nothing of the earlier
    // cut may stay in the label.
    open(writeFile(u"baza.szlg"_s, verses(1)));
    EXPECT_EQ(caption("Label1"), u"Plik: baza.szlg"_s);
}

TEST_F(CommandsTest, AnEmptyFileOrOneOfHeadersOnlyShowsTheEmptySlot)
{
    // Both inputs give no verses. The position still reads 1, for the empty slot that a new verse
    // would take, and saving is enabled while the move buttons stay off.
    for (const char* bytes : {"", "# tylko nagłówek\r\n#drugi\r\n"}) {
        load(bytes);
        EXPECT_EQ(caption("Label2"), u"Wersów: 0"_s);
        EXPECT_EQ(status(), u"Baza: OK Pozycja: 1"_s);
        EXPECT_EQ(boxes(), "11111 KM");
        EXPECT_EQ(edit("Edit1").text(), QString());
        EXPECT_EQ(edit("Edit2").text(), QString());
        EXPECT_TRUE(button("BitBtn2").isEnabled());
        EXPECT_EQ(moveButtons(), "----");
    }
}

// Lines that begin with "#" count as headers and not as verses. With 51 of them the file is one
// over the limit of 50, so the load is refused for their number alone.
std::string headerLines(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "# nagłówek\r\n";
    return lines;
}

struct Refusal {
    const char* what;
    // A plain function pointer takes only lambdas without captures, which is why the fixture comes
    // in as a parameter. It is called in the round of its own case, so the folder or FIFO does not
    // exist before.
    QString (*place)(const EditorFixture& t);  // puts what is opened in the test's folder, gives its path
    QString reason;                            // the second line of the message
};

TEST_F(CommandsTest, ARefusedLoadShowsWhyAndChangesNothing)
{
    const Refusal refusals[] = {
        {"a file that does not exist", [](const EditorFixture& t) { return t.folder.filePath(u"nie-ma.szlg"_s); },
         u"Nie mogę otworzyć pliku: nie ma takiego pliku lub folderu."_s},
        {"a folder",
         [](const EditorFixture& t) {
             const QString path = t.folder.filePath(u"folder.szlg"_s);
             EXPECT_TRUE(QDir().mkdir(path));
             return path;
         },
         u"Nie mogę otworzyć pliku: pod tą nazwą jest folder, nie plik."_s},
#ifndef _WIN32  // Windows has no FIFOs, and says of a name too long what its file system says
        {"a FIFO",
         [](const EditorFixture& t) {
             const QString path = t.folder.filePath(u"potok.szlg"_s);
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             return path;
         },
         u"Nie mogę otworzyć pliku: to nie jest zwykły plik."_s},
        {"a name too long", [](const EditorFixture& t) { return t.folder.filePath(QString(300, u'n')); },
         u"Nie mogę otworzyć pliku: za długa nazwa pliku."_s},
#endif
        {"too many verses", [](const EditorFixture& t) { return t.writeFile(u"zla.szlg"_s, verses(5000)); },
         u"Liczba wersów w pliku: 5000; baza mieści najwyżej 4999."_s},
        {"too many header lines", [](const EditorFixture& t) { return t.writeFile(u"zla.szlg"_s, headerLines(51)); },
         u"Liczba linii nagłówka w pliku: 51; baza mieści najwyżej 50."_s},
    };
    // The window is brought to verse 3 with an unsaved change: one step forward, then the one in
    // changeAndMove(). A refused load that reset the position or the dirty flag would then show in
    // the snapshot.
    const QString good = load(verses(3));
    click("ForwardButton");
    changeAndMove();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        const Snapshot before = snapshot();
        dialogs->forget();
        dialogs->answerMessage(MessageResult::No);  // discard the change, then the load fails
        const QString path = r.place(*this);
        open(path);
        // The question about the changes comes first, the refusal second.
        ASSERT_EQ(dialogs->messages().size(), 2u);
        // The message has three lines: what failed, why, and the path with the platform's
        // separators.
        EXPECT_EQ(dialogs->lastMessage().text,
                  CannotRead + u'\n' + r.reason + u"\nPlik: "_s + QDir::toNativeSeparators(path));
        EXPECT_EQ(dialogs->lastMessage().kind, MessageKind::Error);
        EXPECT_EQ(dialogs->lastMessage().buttons, MessageButtons::Ok);
        // The dirty flag is part of the snapshot, so the answer No does not drop the changes by
        // itself; they go only when another file has been loaded. That is also why the next round
        // is asked again and gets two messages.
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(document().NazwaPliku, QFileInfo(good).filesystemFilePath());
}

TEST_F(CommandsTest, CancellingTheOpenDialogKeepsEverything)
{
    load(verses(3));
    click("ForwardButton");
    const Snapshot before = snapshot();
    click("BitBtn1");
    // No file was queued, so the dialog ends as cancelled. The count is 2 because load() has gone
    // through the first one.
    EXPECT_EQ(dialogs->fileDialogsShown(), 2);
    EXPECT_EQ(snapshot(), before);
}

struct OpenAnswer {
    MessageResult answer;
    bool dialogShown;
    bool reloaded;
    bool saved;
};

TEST_F(CommandsTest, OpeningWithUnsavedChangesAsksFirst)
{
    // Cancel must stay last. After Yes and No the file is loaded again and the flag is clear, so
    // the load of the next round raises no question; after Cancel the changes remain and it would.
    const OpenAnswer answers[] = {
        {MessageResult::Yes, true, true, true},
        {MessageResult::No, true, true, false},
        {MessageResult::Cancel, false, false, false},
    };
    for (const OpenAnswer& a : answers) {
        SCOPED_TRACE(static_cast<int>(a.answer));
        const QString path = load(verses(3));
        changeAndMove();
        dialogs->forget();
        dialogs->answerMessage(a.answer);
        open(path);
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages().at(0).text, ChangedQuestion);
        EXPECT_EQ(dialogs->messages().at(0).kind, MessageKind::Information);
        EXPECT_EQ(dialogs->messages().at(0).buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(dialogs->fileDialogsShown(), a.dialogShown ? 1 : 0);
        // A reload starts at verse 1, while a cancelled open leaves verse 2, where changeAndMove()
        // stopped.
        EXPECT_EQ(state().Pozycja, a.reloaded ? 1 : 2);
        EXPECT_EQ(document().Zmieniona, !a.reloaded);
        // The bytes tell whether a save took place: the cleared box changes the code of the first
        // verse, so a saved file differs from the one loaded.
        EXPECT_EQ(readFile(path) == verses(3), !a.saved);
    }
}

TEST_F(CommandsTest, OpeningCommitsTheShownRecordBeforeAsking)
{
    const QString path = load(verses(2));
    // The text is only typed, with no move to commit it. If the command did not commit the shown
    // record before testing for changes, no question would appear and the text would be lost.
    retype("Edit1", u"niezatwierdzony"_s);
    dialogs->answerMessage(MessageResult::Yes);
    open(path);
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_NE(readFile(path).find("niezatwierdzony"), std::string::npos);
}

struct Saved {
    const char* loaded;
    const char* written;
};

TEST_F(CommandsTest, SavingWritesHeadersFirstThenEveryVerseWithItsCode)
{
    // In the second case the headers stand between the verses; the save gathers them at the top in
    // their old order, and the verses keep theirs. The last case has no line end and gets one.
    const Saved cases[] = {
        {"05|rym|wers\r\n49|ota|Ala\r\n70|ie|Ono\r\n", "05|rym|wers\r\n49|ota|Ala\r\n70|ie|Ono\r\n"},
        {"01|a|jeden\r\n#naglowek 1\r\n02|b|dwa\r\n#naglowek 2\r\n",
         "#naglowek 1\r\n#naglowek 2\r\n01|a|jeden\r\n02|b|dwa\r\n"},
        {"", ""},
        {"#sam naglowek", "#sam naglowek\r\n"},
    };
    for (const Saved& c : cases) {
        SCOPED_TRACE(c.loaded);
        const QString path = load(c.loaded);
        click("BitBtn2");
        EXPECT_EQ(readFile(path), c.written);
        // Saving again must give the same bytes: headers are not doubled and no line is added.
        click("BitBtn2");
        EXPECT_EQ(readFile(path), c.written);
        EXPECT_EQ(status(), u"Baza: OK Pozycja: 1"_s);
        EXPECT_FALSE(widget("ProgressBar1").isVisible());
        EXPECT_TRUE(dialogs->messages().empty());
    }
}

TEST_F(CommandsTest, SavingTakesTheRecordOnScreenAndClearsTheDirtyFlag)
{
    const QString path = load("00|a|pierwszy\r\n00|b|drugi\r\n");
    click("ForwardButton");
    retype("Edit1", u"drugi – żółw"_s);
    // Code 00 has no box set and CheckBox1 stands for 16, so the second verse is written with 16
    // while the first keeps 00.
    box("CheckBox1").click();
    click("BitBtn2");
    // A hex escape runs on as long as hex digits follow. The letter after the last one here is no
    // such digit; a letter from a to f in its place would be taken into the escape.
    EXPECT_EQ(readFile(path), "00|a|pierwszy\r\n16|b|drugi \x96 \xBF\xF3\xB3w\r\n");  // in Windows-1250
    EXPECT_FALSE(document().Zmieniona);
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 2"_s);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(CommandsTest, AFailedSaveSaysWhyAndKeepsTheChanges)
{
    const QString path = load(verses(3));
    changeAndMove();
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkdir(path));  // stops root too
    click("BitBtn2");
    // The error is the only message: a folder in the file's place raises no question about
    // replacing it.
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_TRUE(dialogs->lastMessage().text.startsWith(CannotSave + u'\n'))
        << dialogs->lastMessage().text.toStdString();
    EXPECT_EQ(dialogs->lastMessage().kind, MessageKind::Error);
    EXPECT_TRUE(document().Zmieniona);
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 2"_s);
    EXPECT_FALSE(widget("ProgressBar1").isVisible());
}

// The disk is fine: the message names the verses and leaves the disk out of it.
TEST_F(CommandsTest, VersesThatCannotBeWrittenAreNamedFirstTenThenEllipsis)
{
    // A line of exactly the limit passes the load, but the code and two bars put in front of it by
    // the save make it 4 characters too long.
    const std::string tooLong(szlg::DlugoscLiniiWersu, 'a');  // a plain line: "NN||" would make it longer
    // Ten is the edge: ten bad verses are named in full, while of twelve the first ten are named
    // and the ellipsis stands for 11 and 12.
    const std::pair<int, QString> cases[] = {
        {1, u"1"_s},
        {10, u"1, 2, 3, 4, 5, 6, 7, 8, 9, 10"_s},
        {12, u"1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …"_s},
    };
    for (const auto& [count, named] : cases) {
        SCOPED_TRACE(count);
        std::string plain;
        for (int i = 0; i < count; ++i)
            plain += tooLong + "\r\n";
        // The short verse at the end can be written, so its position must not be named: with one
        // long verse the message says 1 and not 2.
        const QString path = load(plain + "00|r|krotki\r\n");
        dialogs->forget();
        click("BitBtn2");
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->lastMessage().text,
                  u"Błąd: nie mogę zapisać bazy. Nie da się zapisać w linii pliku wersów na "
                  u"pozycjach: "_s
                      + named
                      + u" (są za długie albo mają niedozwolony znak). Popraw je i zapisz "
                        u"ponownie; plik na dysku pozostał bez zmian.\nPlik: "_s
                      + QDir::toNativeSeparators(path));
        EXPECT_EQ(dialogs->lastMessage().kind, MessageKind::Error);
        // One bad verse stops the whole save, so even the good one is not written and the old file
        // stays as it was.
        EXPECT_EQ(readFile(path), plain + "00|r|krotki\r\n");
    }
}

struct CloseAnswer {
    MessageResult answer;
    bool closed;
    bool saved;
};

TEST_F(CommandsTest, ClosingWithUnsavedChangesAsks)
{
    const CloseAnswer answers[] = {
        {MessageResult::Yes, true, true},
        {MessageResult::No, true, false},
        {MessageResult::Cancel, false, false},
    };
    for (const CloseAnswer& a : answers) {
        SCOPED_TRACE(static_cast<int>(a.answer));
        // Two of the answers close the window, so each round needs a new one.
        restart();
        const QString path = load(verses(3));
        changeAndMove();
        dialogs->forget();
        dialogs->answerMessage(a.answer);
        // close() returns false when the window refuses to close, which here happens only for
        // Cancel.
        EXPECT_EQ(form->close(), a.closed);
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages().at(0).text, ChangedQuestion);
        EXPECT_EQ(dialogs->messages().at(0).buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(readFile(path) == verses(3), !a.saved);
    }
}

TEST_F(CommandsTest, ClosingAsksAgainAfterCancel)
{
    load(verses(2));
    changeAndMove();
    // With no answer queued the box ends as if by Escape, which counts as Cancel. The refusal is
    // not remembered, so the second attempt asks again.
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form->close());
    EXPECT_EQ(dialogs->messages().size(), 2u);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(CommandsTest, ClosingTakesTheRecordOnScreenIntoTheQuestion)
{
    const QString path = load(verses(2));
    retype("Edit2", u"nowy"_s);
    dialogs->answerMessage(MessageResult::Yes);
    EXPECT_TRUE(form->close());
    // Edit2 is the middle field of the line and Edit1 the last, so only the middle one of the
    // first verse changes.
    EXPECT_EQ(readFile(path), "01|nowy|wers 1\r\n02|r2|wers 2\r\n");
}

TEST_F(CommandsTest, ClosingStaysOpenWhenTheSaveOfYesFails)
{
    const QString path = load(verses(2));
    changeAndMove();
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkdir(path));
    dialogs->answerMessage(MessageResult::Yes);
    // After Yes the window may close only if the save succeeded; otherwise the changes would go
    // with it. The first message is the question, the second the error.
    EXPECT_FALSE(form->close());
    ASSERT_EQ(dialogs->messages().size(), 2u);
    EXPECT_TRUE(dialogs->messages().at(1).text.startsWith(CannotSave));
    EXPECT_TRUE(document().Zmieniona);
}

TEST_F(CommandsTest, MovingWithoutChangesLetsTheWindowCloseWithoutAsking)
{
    // Leaving a verse commits it, and a commit that alters nothing must not mark the database as
    // changed.
    load(verses(5));
    click("OstatniButton");
    click("PierwszyButton");
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs->messages().empty());
}

}  // namespace

// The file dialogs start where the database on screen is, however it was opened: the window
// tells them at each load, new database and save under a name.
TEST_F(CommandsTest, TheDialogsLearnEachDatabaseShown)
{
    const QString fromCommandLine = writeFile(u"z-wiersza.szlg"_s, verses(2));
    form->otworz(fromCommandLine);
    press(Qt::CTRL | Qt::Key_N);
    const QString named = folder.filePath(u"nowa.szlg"_s);
    retype("Edit1", u"pierwszy"_s);
    dialogs->answerSaveFile(named);
    // The new database has no file yet, so the plain save asks for a name and takes the one queued
    // above.
    click("BitBtn2");
    // An empty path stands for a database without a file: the first entry comes before the load,
    // the third from the new database.
    const std::vector<QString> expected = {QString(), QFileInfo(fromCommandLine).absoluteFilePath(), QString(),
                                           QFileInfo(named).absoluteFilePath()};
    EXPECT_EQ(dialogs->databasesShown(), expected);
}

// A folder under the chosen name is no file to replace: refused before the question, and
// nothing is written or bound.
TEST_F(CommandsTest, SaveAsOntoAFolderIsRefusedBeforeTheReplaceQuestion)
{
    const QString path = load(verses(2));
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"katalog.szlg"_s));
    dialogs->forget();
    // The name is given without its ending and the window adds ".szlg", so the test for a folder
    // must look at the completed name, the one that exists here.
    dialogs->answerSaveFile(folder.filePath(u"katalog"_s));
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->lastMessage().text,
              u"katalog.szlg to katalog, nie plik: bazy nie można zapisać pod tą nazwą."_s);
    EXPECT_EQ(dialogs->lastMessage().kind, MessageKind::Error);
    EXPECT_TRUE(QFileInfo(folder.filePath(u"katalog.szlg"_s)).isDir());
    // The refused name is not taken over: the database stays bound to the file it was loaded from.
    EXPECT_EQ(document().NazwaPliku, QFileInfo(path).filesystemFilePath());
}
