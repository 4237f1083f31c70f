#include "Version.h"
#include "XSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Caption = u"Szlagierownik DataBase Editor v."_s + QLatin1StringView(ProgramVersion);
const QString OpenDialogTitle = u"Otwórz bazę danych SZLG"_s;

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool waitForContents(const QString& path, const QByteArray& expected)
{
    QElapsedTimer clock;
    clock.start();
    while (contents(path) != expected) {
        if (clock.elapsed() > 20000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.running()) << "Xvfb (package xvfb) could not be started";
        editor.setProcessEnvironment(x.environment());
        editor.setProcessChannelMode(QProcess::ForwardedChannels);
    }

    void TearDown() override
    {
        if (editor.state() != QProcess::NotRunning) {
            editor.kill();
            editor.waitForFinished(5000);
        }
    }

    // Closes the window and expects the program to end with exit code 0.
    void closeAndExpectExit(unsigned long window)
    {
        x.requestClose(window);
        ASSERT_TRUE(editor.waitForFinished(20000)) << "the editor did not end after its window was closed";
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(editor.exitCode(), 0);
    }

    XSession x;
    QProcess editor;
};

TEST_F(ProgramTest, WindowAppearsWithItsCaptionAndSizeAndClosingEndsTheProgram)
{
    editor.start(QStringLiteral(SZLG_EDITOR), {u"-style"_s, u"windows"_s, u"--nie-ma-takiej-opcji"_s, u"baza.szlg"_s});
    ASSERT_TRUE(editor.waitForStarted(10000));
    const auto window = x.waitForWindow(Caption);
    ASSERT_TRUE(window) << "no window titled " << Caption.toStdString();
    EXPECT_EQ(x.size(*window), QSize(427, 309));
    EXPECT_EQ(x.windowClass(*window), u"szlg-editor"_s);
    closeAndExpectExit(*window);
}

// A user's whole round: open a database through the file dialog by typing its path, correct
// the first verse and a genre, move on, tick a genre of the second, save, close.
TEST_F(ProgramTest, OpenEditMoveSaveAndClose)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"baza.szlg"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("00|a|pierwszy\r\n00|b|drugi\r\n00|c|trzeci\r\n");
    file.close();

    editor.start(QStringLiteral(SZLG_EDITOR), {});
    ASSERT_TRUE(editor.waitForStarted(10000));
    const auto window = x.waitForWindow(Caption);
    ASSERT_TRUE(window);

    ASSERT_TRUE(x.xdotool(*window, {u"key"_s, u"alt+o"_s}));
    const auto dialog = x.waitForWindow(OpenDialogTitle);
    ASSERT_TRUE(dialog) << "the open dialog did not appear";
    ASSERT_TRUE(x.xdotool(*dialog, {u"type"_s, u"--delay"_s, u"10"_s, path}));
    ASSERT_TRUE(x.xdotool(*dialog, {u"key"_s, u"Return"_s}));
    ASSERT_TRUE(x.waitUntilGone(*dialog));

    const QPoint verseField(8 + 136 + 100, 88 + 21 + 10);  // GroupBox1, then Edit1 within it
    ASSERT_TRUE(x.click(*window, verseField));
    ASSERT_TRUE(x.xdotool(*window, {u"key"_s, u"ctrl+a"_s, u"BackSpace"_s}));
    ASSERT_TRUE(x.xdotool(*window, {u"type"_s, u"--delay"_s, u"10"_s, u"nowy wers"_s}));
    // A pause after each accelerator: the button's click follows its key a little later, and
    // later still on a busy machine or in the sanitizer build.
    ASSERT_TRUE(x.xdotool(*window, {u"key"_s, u"alt+d"_s, u"sleep"_s, u"0.8"_s, u"key"_s, u"alt+n"_s, u"sleep"_s,
                                    u"0.8"_s, u"key"_s, u"alt+b"_s, u"sleep"_s, u"0.8"_s, u"key"_s, u"alt+z"_s}));

    const QByteArray expected = "16|a|nowy wers\r\n08|b|drugi\r\n00|c|trzeci\r\n";
    EXPECT_TRUE(waitForContents(path, expected)) << contents(path).toStdString();
    closeAndExpectExit(*window);
    EXPECT_EQ(contents(path), expected);
}

}  // namespace
