#include "ConfinedChild.h"
#include "EditorFixture.h"
#include "FolderTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <optional>
#include <ostream>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString CannotSave = u"Błąd: nie mogę zapisać bazy. Sprawdź, czy dysk nie jest uszkodzony, zabezpieczony przed "
                           u"zapisem lub czy masz prawo do zapisu."_s;
const QString ChangedQuestion = u"Baza danych została zmieniona. Zapisać zmiany?"_s;

// About 50 KB: a second copy beside it cannot fit on the 64 KiB disk.
constexpr int DatabaseVerses = 2500;

enum class Where {
    Here,
    AsNobody,      // a user who may read the database but not write it or its folder
    OnASmallDisk,  // a disk that the database fills more than half
};

struct SaveFault {
    const char* name;
    Where where;
    const char* file;                        // the database, within the test's folder
    void (*meanwhile)(const QString& path);  // what befalls it while the window has it open
    QString reason;                          // how the second line of the error box begins
};

void PrintTo(const SaveFault& fault, std::ostream* out)
{
    *out << fault.name;
}

void nothing(const QString&) {}

void moveItsFolderAway(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    ASSERT_TRUE(QDir().rename(folder, folder + u"-przeniesiony"_s));
}

void replaceByAFolder(const QString& path)
{
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
}

// Root may write anything, so as root the case runs as nobody in a child; any other user is
// already someone a read-only file and folder stop.
std::optional<Confinement> confinementFor(Where where)
{
    if (where == Where::OnASmallDisk)
        return Confinement::SmallDisk;
    if (where == Where::AsNobody && ::geteuid() == 0)
        return Confinement::Nobody;
    return std::nullopt;
}

// The entries where two trees differ, by name: the trees hold whole files.
std::string differences(const FolderTree& now, const FolderTree& before)
{
    std::string names;
    for (const auto& [name, contents] : now)
        if (!before.contains(name) || before.at(name) != contents)
            names += (before.contains(name) ? " changed: " : " new: ") + name;
    for (const auto& [name, contents] : before)
        if (!now.contains(name))
            names += " gone: " + name;
    return names;
}

class SaveFolderFixture : public EditorFixture {
protected:
    ~SaveFolderFixture() override
    {
        QFile::setPermissions(base(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);  // to be removed
    }

    // The folder handed over by the parent in a confined child, else the fixture's own.
    QString base() const { return folderFromParent().value_or(folder.path()); }

    void writeDatabase(const QString& path, const std::string& bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    }

    // Changes in two records, the first committed by a move, the second only on screen.
    void makeChanges()
    {
        box("CheckBox5").click();
        click("ForwardButton");
        retype("Edit1", u"zmieniony"_s);
    }
};

class WindowSaveFault : public SaveFolderFixture, public testing::WithParamInterface<SaveFault> {
protected:
    // A database of root's in a folder of root's, both readable by everyone.
    void writeForNobody(const QString& path) const
    {
        writeDatabase(path, verses(DatabaseVerses));
        QFile::setPermissions(base(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }

    void makeReadOnly(const QString& path) const
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(base(), QFile::ReadOwner | QFile::ExeOwner);
    }

    bool needsConfinedChild() const { return confinementFor(GetParam().where) && !folderFromParent(); }

    void runInConfinedChild(const QString& path)
    {
        if (GetParam().where == Where::AsNobody)
            writeForNobody(path);
        const ChildOutcome child = runCurrentTestConfined(*confinementFor(GetParam().where), base());
        if (child.skipped)
            GTEST_SKIP() << child.said().toStdString();
        EXPECT_TRUE(child.passed) << child.output.toStdString();
    }

    // The parent has written the database for nobody, who may not; a small disk starts empty.
    void placeDatabase(const QString& path) const
    {
        const bool inChild = folderFromParent().has_value();
        if (!(inChild && GetParam().where == Where::AsNobody))
            writeDatabase(path, verses(DatabaseVerses));
        if (!inChild && GetParam().where == Where::AsNobody)
            makeReadOnly(path);
    }

    void expectRefusedSave(const ScriptedDialogs::Shown& shown) const
    {
        EXPECT_EQ(shown.kind, MessageKind::Error);
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
        EXPECT_TRUE(shown.text.startsWith(CannotSave + u'\n' + GetParam().reason)) << shown.text.toStdString();
    }

    void expectSaveButtonRefused(const FolderTree& before)
    {
        dialogs->forget();
        click("BitBtn2");
        ASSERT_EQ(dialogs->messages().size(), 1u);
        expectRefusedSave(dialogs->messages()[0]);
        EXPECT_TRUE(document().Zmieniona);
        EXPECT_EQ(status(), u"Baza: OK Pozycja: 2"_s);
        EXPECT_FALSE(widget("ProgressBar1").isVisible());
        EXPECT_EQ(differences(treeOf(base()), before), "");
    }

    void expectCloseWithYesToStay(const FolderTree& before)
    {
        dialogs->forget();
        dialogs->answerMessage(MessageResult::Yes);
        EXPECT_FALSE(form->close()) << "a close whose save failed";
        ASSERT_EQ(dialogs->messages().size(), 2u);
        EXPECT_EQ(dialogs->messages()[0].text, ChangedQuestion);
        expectRefusedSave(dialogs->messages()[1]);
        EXPECT_TRUE(document().Zmieniona);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(differences(treeOf(base()), before), "");
    }

    void expectCloseToAskAgain(const FolderTree& before)
    {
        dialogs->forget();
        dialogs->answerMessage(MessageResult::No);
        EXPECT_TRUE(form->close());
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].text, ChangedQuestion);
        EXPECT_EQ(differences(treeOf(base()), before), "");
    }
};

TEST_P(WindowSaveFault, KeepsTheOldFileTheChangesAndTheQuestion)
{
    const QString path = base() + u'/' + QLatin1String(GetParam().file);
    if (needsConfinedChild()) {
        runInConfinedChild(path);
        return;
    }
    if (!confinementFailure().isEmpty())
        GTEST_SKIP() << "this system does not allow the process it needs: " << confinementFailure().toStdString();
    placeDatabase(path);
    open(path);
    ASSERT_TRUE(dialogs->messages().empty()) << dialogs->messages().front().text.toStdString();
    ASSERT_EQ(table().Baza.liczbaWersow(), DatabaseVerses);
    makeChanges();
    GetParam().meanwhile(path);
    const FolderTree before = treeOf(base());

    expectSaveButtonRefused(before);
    expectCloseWithYesToStay(before);
    expectCloseToAskAgain(before);
}

const SaveFault Faults[] = {
    {"TargetUnderAMissingFolder", Where::Here, "dysk/baza.szlg", moveItsFolderAway,
     u"Nie mogę utworzyć pliku roboczego obok bazy: nie ma takiego pliku lub folderu."_s},
    {"FolderAtTheTargetsPath", Where::Here, "baza.szlg", replaceByAFolder,
     u"Nie mogę otworzyć pliku: pod tą nazwą jest folder, nie plik."_s},
    {"TargetTheUserMayNotWrite", Where::AsNobody, "baza.szlg", nothing, u"Nie mogę otworzyć pliku: brak uprawnień."_s},
    {"DiskFullPartWay", Where::OnASmallDisk, "baza.szlg", nothing,
     u"Zapis danych nie powiódł się: brak miejsca na dysku."_s},
};

INSTANTIATE_TEST_SUITE_P(Faults, WindowSaveFault, testing::ValuesIn(Faults),
                         [](const testing::TestParamInfo<SaveFault>& info) { return info.param.name; });

struct LinkedTarget {
    const char* name;
    // Each link and what it says; the first is the one opened. A target starting with "/"
    // is taken within the test's folder and written out whole.
    std::vector<std::pair<const char*, const char*>> links;
};

void PrintTo(const LinkedTarget& target, std::ostream* out)
{
    *out << target.name;
}

class WindowSaveThroughLink : public SaveFolderFixture, public testing::WithParamInterface<LinkedTarget> {};

TEST_P(WindowSaveThroughLink, WritesTheFileTheLinkPointsAtAndKeepsTheLink)
{
    namespace fs = std::filesystem;
    const fs::path root = QFile::encodeName(base()).toStdString();
    writeDatabase(base() + u"/dane/prawdziwa.szlg"_s, verses(3));
    for (const auto& [link, target] : GetParam().links) {
        fs::create_directories((root / link).parent_path());
        fs::create_symlink(target[0] == '/' ? root.string() + target : std::string(target), root / link);
    }
    open(QFile::decodeName((root / GetParam().links.front().first).c_str()));
    ASSERT_TRUE(dialogs->messages().empty());
    retype("Edit1", u"zmieniony"_s);
    FolderTree expected = treeOf(base());
    expected["dane/prawdziwa.szlg"] = "01|r1|zmieniony\r\n02|r2|wers 2\r\n03|r3|wers 3\r\n";

    click("BitBtn2");
    EXPECT_TRUE(dialogs->messages().empty()) << dialogs->messages().front().text.toStdString();
    EXPECT_FALSE(document().Zmieniona);
    EXPECT_EQ(treeOf(base()), expected);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs->messages().empty());
}

const LinkedTarget Links[] = {
    {"Relative", {{"baza.szlg", "dane/prawdziwa.szlg"}}},
    {"Absolute", {{"baza.szlg", "/dane/prawdziwa.szlg"}}},
    {"FromAnotherFolder", {{"inny/baza.szlg", "../dane/prawdziwa.szlg"}}},
    {"ThroughASecondLink", {{"baza.szlg", "posredni.szlg"}, {"posredni.szlg", "dane/prawdziwa.szlg"}}},
};

INSTANTIATE_TEST_SUITE_P(Links, WindowSaveThroughLink, testing::ValuesIn(Links),
                         [](const testing::TestParamInfo<LinkedTarget>& info) { return info.param.name; });

}  // namespace
