// The window's save meeting what only Windows has: a file marked read-only, under a Polish name.
#include "EditorFixture.h"

#include <QFileInfo>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace {

class WindowsSaveTest : public EditorFixture {};

// Changes a verse and commits it by moving on, then saves over a file that refuses writing.
TEST_F(WindowsSaveTest, AReadOnlyFileIsRefusedAndKeepsItsBytesAndTheChanges)
{
    const std::string bytes = verses(3);
    const QString path = writeFile(u"Zażółć gęślą jaźń.szlg"_s, bytes);
    open(path);
    box("CheckBox5").click();
    click("ForwardButton");
    const std::filesystem::path file = QFileInfo(path).filesystemFilePath();
    // On Windows, taking away the write permission sets the file's read-only attribute.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    click("BitBtn2");
    // Restored before the first assertion, since a failing ASSERT_EQ leaves the test at once and
    // Windows does not delete read-only files with their folder.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_TRUE(dialogs->lastMessage().text.startsWith(u"Błąd: nie mogę zapisać bazy."_s))
        << dialogs->lastMessage().text.toStdString();
    EXPECT_EQ(readFile(path), bytes);
    // Still marked as changed, so the edit can be saved later.
    EXPECT_TRUE(document().Zmieniona);
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 2"_s);
}

}  // namespace
