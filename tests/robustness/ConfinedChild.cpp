/*
 * Runs the current test a second time in a child process that has fewer rights or a tiny disk, and
 * judges it by its output and exit code. The parent names the confinement and the folder in two
 * environment variables and starts its own binary with a filter for that one test. In the child,
 * takeOnConfinement() reads the variables and changes the process, which has to happen before the
 * test body runs. A step that fails leaves its reason in a string for the test to ask for, instead
 * of ending the process.
 */
#include "ConfinedChild.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

const char* const ConfinementVariable = "SZLG_ROBUSTNESS_CONFINEMENT";
const char* const FolderVariable = "SZLG_ROBUSTNESS_FOLDER";
constexpr int ChildTimeoutMs = 90'000;
constexpr unsigned NobodyId = 65534;

// Written by takeOnConfinement() before the test runs and read through confinementFailure(); it
// stays empty in a process that was asked for nothing.
QString failure;

// Must directly follow the failed call, as a later one may overwrite errno.
QString systemFailure(const char* call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call), QString::fromLocal8Bit(std::strerror(errno)));
}

// The order matters: once setuid() has given up root, the kernel would refuse to change the groups
// or the gid.
QString dropToNobody()
{
    if (::setgroups(0, nullptr) != 0)
        return systemFailure("setgroups");
    if (::setgid(NobodyId) != 0)
        return systemFailure("setgid");
    if (::setuid(NobodyId) != 0)
        return systemFailure("setuid");
    // A changed uid makes the process undumpable, and LeakSanitizer could then not inspect it.
    ::prctl(PR_SET_DUMPABLE, 1);
    return {};
}

bool writeWhole(const char* path, const QByteArray& text)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Without root's rights a user namespace gives the mount namespace all the same, where the
// kernel allows it; the user keeps its own ids inside.
QString enterOwnMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return {};
    // Put into words now, because the second unshare() may overwrite errno and the report names
    // both failures.
    const QString plain = systemFailure("unshare(CLONE_NEWNS)");
    // Both ids are read before the new user namespace exists; inside it they show as the overflow
    // id until the maps are written.
    const QByteArray uid = QByteArray::number(::getuid());
    const QByteArray gid = QByteArray::number(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return plain + QStringLiteral("; ") + systemFailure("unshare(CLONE_NEWUSER)");
    // Without root's rights the kernel accepts gid_map only after setgroups is denied. A map line
    // such as "1000 1000 1" keeps id 1000 as itself, for a range of one id.
    if (!writeWhole("/proc/self/setgroups", "deny") || !writeWhole("/proc/self/uid_map", uid + ' ' + uid + " 1")
        || !writeWhole("/proc/self/gid_map", gid + ' ' + gid + " 1"))
        return QStringLiteral("cannot map the user into its namespace");
    return {};
}

QString mountSmallDisk(const QByteArray& folder)
{
    if (QString entered = enterOwnMountNamespace(); !entered.isEmpty())
        return entered;
    // Private, so that the tmpfs stays in this process's namespace.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemFailure("mount --make-rprivate /");
    // The mount covers what the folder held before, so the files of the test must be made after
    // this.
    if (::mount("tmpfs", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        return systemFailure("mount tmpfs");
    return {};
}

// Parent and child both take the name from here, so what one writes the other recognises.
const char* nameOf(Confinement confinement)
{
    return confinement == Confinement::Nobody ? "nobody" : "small-disk";
}

}  // namespace

QString ChildOutcome::said() const
{
    QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return line.startsWith(u'['); });
    return lines.join(u'\n');
}

// Call it from inside a running test: outside one, current_test_info() is null.
ChildOutcome runCurrentTestConfined(Confinement confinement, const QString& folder)
{
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(ConfinementVariable), QLatin1String(nameOf(confinement)));
    environment.insert(QLatin1String(FolderVariable), folder);
    environment.remove(QStringLiteral("GTEST_OUTPUT"));  // the parent's report is the parent's

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    const bool finished = child.waitForFinished(ChildTimeoutMs);
    ChildOutcome outcome;
    outcome.output = QString::fromLocal8Bit(child.readAll());
    // A child that is out of time is killed and then waited for, so that it is gone before the
    // QProcess is destroyed. The outcome stays neither passed nor skipped.
    if (!finished) {
        child.kill();
        child.waitForFinished();
        outcome.output += QStringLiteral("\n(the child did not finish in time)");
        return outcome;
    }
    // A filter that matches no test also exits with 0, so the summary line has to prove that one
    // test ran.
    const bool ranOne = outcome.output.contains(QStringLiteral("[==========] 1 test from 1 test suite ran."));
    outcome.skipped = ranOne && outcome.output.contains(QStringLiteral("[  SKIPPED ] 1 test"));
    // The exit code is asked for as well as the line, since a sanitizer can still report after the
    // test has passed. A skipped test exits with 0 too, but is not counted as "1 test" passed.
    outcome.passed = ranOne && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                     && outcome.output.contains(QStringLiteral("[  PASSED  ] 1 test."));
    return outcome;
}

std::optional<QString> folderFromParent()
{
    if (!qEnvironmentVariableIsSet(FolderVariable))
        return std::nullopt;
    return qEnvironmentVariable(FolderVariable);
}

// Needs a single thread, as unshare() refuses a new user namespace to a process with more. An
// unset variable reads as empty, matches neither name and changes nothing.
void takeOnConfinement()
{
    const QByteArray asked = qgetenv(ConfinementVariable);
    if (asked == nameOf(Confinement::Nobody))
        failure = dropToNobody();
    else if (asked == nameOf(Confinement::SmallDisk))
        failure = mountSmallDisk(qgetenv(FolderVariable));
}

const QString& confinementFailure()
{
    return failure;
}
