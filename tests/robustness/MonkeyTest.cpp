/*
 * Plays a long series of random actions on the real window and stops at the first broken rule,
 * with a report from which the run can be repeated. The test writes three databases to a temporary
 * folder, opens the first through MonkeyRun, takes one step per action and ends with a save that
 * is read back.
 */
#include "MonkeyRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

using namespace Qt::StringLiterals;

namespace {

constexpr unsigned DefaultSeed = 20250611;
constexpr unsigned long DefaultActions = SZLG_MONKEY_DEFAULT_ACTIONS;

unsigned long fromEnvironment(const char* name, unsigned long fallback)
{
    // An unset variable reads as an empty string, which toULong refuses as it does any text that
    // is no number, so both give the fallback. "0" is a number: as the count of actions it leaves
    // just the start and the finish.
    bool ok = false;
    const unsigned long value = qEnvironmentVariable(name).toULong(&ok);
    return ok ? value : fallback;
}

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

// The examples' database first, then two at the edges: a single verse, and none.
std::vector<QString> databasesIn(const QTemporaryDir& folder)
{
    QFile example(QStringLiteral(SZLG_EXAMPLES "/custom.szlg"));
    EXPECT_TRUE(example.open(QIODevice::ReadOnly)) << example.fileName().toStdString();
    return {writeFile(folder, u"custom.szlg"_s, example.readAll()),
            writeFile(folder, u"jeden.szlg"_s, "49|den|Jeden jedyny wers\r\n"),
            writeFile(folder, u"pusta.szlg"_s, "# bez wersow\r\n")};
}

std::string report(unsigned seed, unsigned long action, const MonkeyRun& run)
{
    std::ostringstream out;
    out << "seed " << seed << " (SZLG_MONKEY_SEED=" << seed << " repeats it), action " << action
        << "; the last actions:";
    for (const std::string& what : run.recent())
        out << "\n  " << what;
    return out.str();
}

TEST(Monkey, RandomActionsKeepTheWindowsRulesAndLoseNothingCommitted)
{
    const auto seed = static_cast<unsigned>(fromEnvironment("SZLG_MONKEY_SEED", DefaultSeed));
    const unsigned long actions = fromEnvironment("SZLG_MONKEY_ACTIONS", DefaultActions);
    RecordProperty("seed", std::to_string(seed));
    // Declared before run and so destroyed after it: the window is gone before its files are.
    QTemporaryDir folder;
    MonkeyRun run(seed, databasesIn(folder));
    ASSERT_EQ(run.start(), "") << report(seed, 0, run);
    // ASSERT_EQ leaves the test at the first failure, so the last action in the report is the one
    // that broke the rule.
    for (unsigned long action = 1; action <= actions; ++action)
        ASSERT_EQ(run.step(), "") << report(seed, action, run);
    ASSERT_EQ(run.finish(), "") << report(seed, actions + 1, run);
}

}  // namespace
