#include "EditorFixture.h"

#include "AtomicFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString Changed = u"Plik został zmieniony przez inny program od ostatniego wczytania lub zapisu. Zastąpić go?"_s;
const QString Replaced =
    u"Plik został podmieniony przez inny program od ostatniego wczytania lub zapisu. Zastąpić go?"_s;
const QString Deleted = u"Plik został usunięty przez inny program. Zapisać go ponownie?"_s;
constexpr std::string_view Loaded = "16|a|pierwszy\r\n17|b|drugi\r\n";
// What a save of Loaded writes after edit(): only the text of the second verse differs, its code
// 17 and rhyme b stay.
constexpr std::string_view Saved = "16|a|pierwszy\r\n17|b|nasz\r\n";
constexpr std::string_view Theirs = "16|a|ich\r\n";
constexpr std::string_view TheirsAgain = "16|a|ich znowu\r\n";

class ChangedOnDiskTest : public EditorFixture {
protected:
    // Another program's save: other contents, and a time that no save of ours gives.
    void theyWrite(const QString& path, std::string_view bytes)
    {
        // writeFile gets only the last part of the path, so the path must lie in the test's own
        // folder.
        writeFile(QFileInfo(path).fileName(), bytes);
        // Static, so the time moves on one second with every call, across tests too: the first
        // call sets 1'500'000'001, the next 1'500'000'002. Two outside writes in one test
        // therefore never share a modification time.
        static std::int64_t seconds = 1'500'000'000;
        const timespec times[2] = {{++seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }

    // An edit of the second verse, which the save commits.
    void edit()
    {
        // The move leaves the window at verse 2, which is why the status after a save reads
        // "Pozycja: 2". The retyped text is still only on screen when this returns.
        click("ForwardButton");
        retype("Edit1", u"nasz"_s);
    }

    // Nothing for a missing file, so that a deleted file and an empty one compare as different.
    std::optional<std::string> onDisk(const QString& path) const
    {
        return QFile::exists(path) ? std::optional(readFile(path)) : std::nullopt;
    }
};

// The values index the array of questions in the test below, so both must keep the same order.
enum class Deed { Write, Replace, Delete };

struct Answer {
    const char* name;
    Deed deed;                            // what the other program did to the file
    std::optional<MessageResult> answer;  // nothing: the box's Escape
    bool replaced;
};

TEST_F(ChangedOnDiskTest, TheSaveAsksAndDoesWhatTheAnswerSays)
{
    const Answer answers[] = {
        {"changed, Yes", Deed::Write, MessageResult::Yes, true},
        {"changed, No", Deed::Write, MessageResult::No, false},
        {"changed, Escape", Deed::Write, std::nullopt, false},
        {"replaced, Yes", Deed::Replace, MessageResult::Yes, true},
        {"replaced, No", Deed::Replace, MessageResult::No, false},
        {"deleted, Yes", Deed::Delete, MessageResult::Yes, true},
        {"deleted, No", Deed::Delete, MessageResult::No, false},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        restart();
        const QString path = load(Loaded);
        edit();
        if (a.deed == Deed::Delete) {
            QFile::remove(path);
        } else if (a.deed == Deed::Replace) {
            const QString theirs = writeFile(u"ich.szlg"_s, Theirs);
            ASSERT_EQ(::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(path).constData()), 0);
        } else {
            theyWrite(path, Theirs);
        }
        if (a.answer)
            dialogs->answerMessage(*a.answer);

        click("BitBtn2");

        ASSERT_EQ(dialogs->messages().size(), 1u);
        const QString question[] = {Changed, Replaced, Deleted};
        EXPECT_EQ(dialogs->messages().at(0).text, question[static_cast<int>(a.deed)]);
        EXPECT_EQ(dialogs->messages().at(0).buttons,
                  a.deed == Deed::Delete ? MessageButtons::YesNo : MessageButtons::YesNoReload);
        EXPECT_EQ(document().Zmieniona, !a.replaced);
        const std::optional<std::string> kept =
            a.deed == Deed::Delete ? std::nullopt : std::optional(std::string(Theirs));
        EXPECT_EQ(onDisk(path), a.replaced ? std::optional(std::string(Saved)) : kept);
        EXPECT_EQ(status(), a.replaced ? u"Baza: OK Pozycja: 2"_s : u"Nie zapisano"_s);

        dialogs->forget();
        dialogs->answerMessage(MessageResult::Yes);
        click("BitBtn2");  // after Yes the file is ours again; after No it is still theirs
        EXPECT_EQ(dialogs->messages().size(), a.replaced ? 0u : 1u);
    }
}

TEST_F(ChangedOnDiskTest, AChangeWhileTheQuestionIsOpenIsAskedAboutAgain)
{
    const QString path = load(Loaded);
    edit();
    theyWrite(path, Theirs);
    dialogs->answerMessage(MessageResult::Yes);
    dialogs->answerMessage(MessageResult::No);
    dialogs->whileShown([&, first = true]() mutable {
        if (std::exchange(first, false))
            theyWrite(path, TheirsAgain);
    });

    click("BitBtn2");

    EXPECT_EQ(dialogs->messages().size(), 2u);
    EXPECT_EQ(readFile(path), TheirsAgain);
    EXPECT_TRUE(document().Zmieniona);
}

TEST_F(ChangedOnDiskTest, AFileThatOnlyWeChangedIsSavedWithoutAQuestion)
{
    const QString path = load(Loaded);
    edit();
    click("BitBtn2");
    click("BackButton");
    retype("Edit1", u"znowu"_s);
    click("BitBtn2");
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_FALSE(document().Zmieniona);
    EXPECT_EQ(readFile(path), "16|a|znowu\r\n17|b|nasz\r\n");
}

// A save whose file took the old one's place, though the flush of the folder failed after, is
// reported as failed; the file on disk is then ours, and the next save asks no question about it.
TEST_F(ChangedOnDiskTest, AFileReplacedByASaveWhoseFolderFlushFailedIsStillOurs)
{
    const QString path = load(Loaded);
    edit();
    form->setSaveCalls({.syncFolder = [](int) {
        errno = EIO;
        return -1;
    }});
    click("BitBtn2");
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages().at(0).kind, MessageKind::Error);
    EXPECT_TRUE(document().Zmieniona);
    EXPECT_EQ(readFile(path), Saved);

    form->setSaveCalls({});
    dialogs->forget();
    click("BitBtn2");
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_FALSE(document().Zmieniona);
}

// Another program's rewrite that keeps the size and puts the modification time back, or that
// deletes the file and makes it again in the inode it had: only the change time tells.
TEST_F(ChangedOnDiskTest, AChangeThatKeepsSizeTimeAndInodeIsAskedAbout)
{
    constexpr std::string_view SameSize = "16|a|pierwszy\r\n17|b|DRUGI\r\n";
    const auto putTimeBack = [](const QString& path, const struct stat& before) {
        const timespec times[2] = {before.st_atim, before.st_mtim};
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
    };
    const std::function<bool(const QString&)> changes[] = {
        [&](const QString& path) {
            struct stat before {};
            ::stat(QFile::encodeName(path).constData(), &before);
            writeFile(QFileInfo(path).fileName(), SameSize);
            return putTimeBack(path, before);
        },
        [&](const QString& path) {
            struct stat before {};
            ::stat(QFile::encodeName(path).constData(), &before);
            for (int attempt = 0; attempt < 500; ++attempt) {
                QFile::remove(path);
                writeFile(QFileInfo(path).fileName(), SameSize);
                struct stat now {};
                if (putTimeBack(path, before) && ::stat(QFile::encodeName(path).constData(), &now) == 0
                    && now.st_ino == before.st_ino)
                    return true;
            }
            return false;
        },
    };
    for (const auto& change : changes) {
        restart();
        const QString path = load(Loaded);
        edit();
        if (!change(path))
            GTEST_SKIP() << "the file system gave no new file the old one's inode in 500 tries";
        dialogs->answerMessage(MessageResult::No);

        click("BitBtn2");

        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages().at(0).text, Changed);
        EXPECT_TRUE(document().Zmieniona);
        EXPECT_EQ(readFile(path), SameSize);
    }
}

// Another save of the same file under way: the save is refused as busy, with its own message,
// and the changes stay marked unsaved.
TEST_F(ChangedOnDiskTest, ASaveWhileAnotherSaveOfTheFileRunsIsRefusedAsBusy)
{
    const QString path = load(Loaded);
    edit();
    szlg::AtomicFile running(QFile::encodeName(path).toStdString(),
                             szlg::AtomicFileCalls{.createUnnamed = [](int, unsigned) {
                                 errno = EOPNOTSUPP;
                                 return -1;
                             }});
    ASSERT_EQ(running.open(), std::nullopt);

    click("BitBtn2");

    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages().at(0).kind, MessageKind::Error);
    EXPECT_TRUE(dialogs->messages().at(0).text.contains(u"trwa inny zapis tego pliku"_s));
    EXPECT_TRUE(document().Zmieniona);
    EXPECT_EQ(readFile(path), Loaded);
}

}  // namespace

// Times alone, or the same bytes written again, lose nothing of another program's: the save
// goes ahead without a question, after a load and after a save alike.
TEST_F(ChangedOnDiskTest, TheSameBytesUnderNewTimesAreNoChange)
{
    const struct {
        const char* name;
        bool afterSave;
        bool rewrite;  // written again, else touched
    } cases[] = {
        {"touched after the load", false, false},
        {"touched after a save", true, false},
        {"rewritten with the same bytes after a save", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        const QString path = load(Loaded);
        if (c.afterSave) {
            edit();
            click("BitBtn2");
        }
        const std::string before = readFile(path);
        if (c.rewrite)
            theyWrite(path, before);
        else
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0), 0);
        box("CheckBox5").click();  // committed by the save
        dialogs->forget();

        click("BitBtn2");

        EXPECT_TRUE(dialogs->messages().empty()) << dialogs->lastMessage().text.toStdString();
        EXPECT_FALSE(document().Zmieniona);
        EXPECT_NE(readFile(path), before);
    }
}

// "Wczytaj z dysku" keeps the other program's file and, once confirmed, shows it in place of
// the edits; declined, the edits stay, unsaved.
TEST_F(ChangedOnDiskTest, ReloadingFromDiskAsksFirstAndThenShowsTheirFile)
{
    for (const MessageResult confirmation : {MessageResult::Yes, MessageResult::No}) {
        SCOPED_TRACE(confirmation == MessageResult::Yes ? "confirmed" : "declined");
        restart();
        const QString path = load(Loaded);
        edit();
        theyWrite(path, Theirs);
        dialogs->answerMessage(MessageResult::Reload);
        dialogs->answerMessage(confirmation);

        click("BitBtn2");

        ASSERT_EQ(dialogs->messages().size(), 2u);
        EXPECT_TRUE(dialogs->messages()[1].text.contains(u"zostaną utracone"_s));
        EXPECT_EQ(dialogs->messages()[1].buttons, MessageButtons::YesNo);
        EXPECT_EQ(readFile(path), Theirs);
        const bool reloaded = confirmation == MessageResult::Yes;
        EXPECT_EQ(document().Zmieniona, !reloaded);
        EXPECT_EQ(table().Baza.liczbaWersow(), reloaded ? 1 : 2);
        EXPECT_EQ(EditorFixture::edit("Edit1").text(), reloaded ? u"ich"_s : u"nasz"_s);
    }
}
