/*
 * Checks that a file the user has no right to read is refused with one error message in Polish and
 * leaves nothing loaded. The test first creates the locked files, then opens each in the window.
 * As root it only creates them and hands the opening to a child process, which runs this same
 * test, finds the folder through folderFromParent() and skips the creation.
 */
#include "ConfinedChild.h"
#include "EditorFixture.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Others may enter and read but not write, which is enough for a child running as another user to
// reach the files.
const QFile::Permissions Everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
const QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

struct Unreadable {
    const char* what;
    const char* file;      // within the test's folder
    const char* lockedUp;  // what only its owner may read: the file or its folder
};

const Unreadable Cases[] = {
    {"a file only its owner may read", "tajna.szlg", "tajna.szlg"},
    {"a file in a folder only its owner may enter", "zamkniety/baza.szlg", "zamkniety"},
};

// Root may read anything, so as root the test runs again as nobody in a child; any other user
// is already someone whom a file of no rights stops.
class WindowLoadFault : public EditorFixture {
protected:
    // Runs before the base class destroys its members, so the rights are back while the folder
    // still exists.
    ~WindowLoadFault() override
    {
        for (const Unreadable& c : Cases)
            QFile::setPermissions(folder.filePath(QLatin1String(c.lockedUp)), OwnerOnly);  // to be removed
    }

    void lockUp(const QString& base) const
    {
        // Opens the base itself to the child; otherwise the refusal could come from the base and
        // not from the file or folder under test.
        QFile::setPermissions(base, Everyone);
        for (const Unreadable& c : Cases) {
            const QString path = base + u'/' + QLatin1String(c.file);
            EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(verses(3).c_str());
            file.close();
            // As root the reader will be nobody, who is not the owner, so owner rights are enough
            // to shut it out. Any other user reads its own files in this same process, so even the
            // owner's rights must go.
            const QFile::Permissions rights =
                ::geteuid() == 0 ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner : QFile::Permissions();
            // Comes last, since a folder without rights would not let its file be created.
            QFile::setPermissions(base + u'/' + QLatin1String(c.lockedUp), rights);
        }
    }
};

TEST_F(WindowLoadFault, AFileTheUserMayNotReadIsRefusedWithTheReasonInPolish)
{
    const std::optional<QString> fromParent = folderFromParent();
    const QString base = fromParent.value_or(folder.path());
    if (!fromParent) {
        lockUp(base);
        if (::geteuid() == 0) {
            // The parent only passes on the child's verdict and returns; as root it could open the
            // files, and the checks below would fail.
            const ChildOutcome child = runCurrentTestConfined(Confinement::Nobody, base);
            if (child.skipped)
                GTEST_SKIP() << child.said().toStdString();
            EXPECT_TRUE(child.passed) << child.output.toStdString();
            return;
        }
    }
    if (!confinementFailure().isEmpty())
        GTEST_SKIP() << "this system does not allow the process it needs: " << confinementFailure().toStdString();
    for (const Unreadable& c : Cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's message, so that the count of one below holds for each case.
        dialogs->forget();
        const QString path = base + u'/' + QLatin1String(c.file);
        open(path);
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].text.toStdString(),
                  (u"Błąd: nie mogę odczytać pliku\nNie mogę otworzyć pliku: brak uprawnień.\nPlik: "_s + path)
                      .toStdString());
        EXPECT_EQ(dialogs->messages()[0].kind, MessageKind::Error);
        EXPECT_EQ(table().LiczbaWersow(), 0) << "nothing loaded";
        EXPECT_FALSE(button("BitBtn2").isEnabled());
    }
}

}  // namespace
