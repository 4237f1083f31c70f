#include "XSession.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Caption = u"Szlagierownik DataBase Editor v.3.21"_s;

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

}  // namespace
