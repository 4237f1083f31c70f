#include "Version.h"
#include "XSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Caption = u"Szlagierownik DataBase Editor v."_s + QLatin1StringView(ProgramVersion);
const QString OpenDialogTitle = u"Otwórz bazę danych SZLG"_s;
const QByteArray ThreeVerses = "00|a|pierwszy\r\n00|b|drugi\r\n00|c|trzeci\r\n";
// The labels of the database group with the file's name and the verse count.
const QRect DatabaseLabels(8 + 280, 8 + 21, 120, 32);

struct Finished {
    int exitCode = -1;
    QByteArray output;  // standard output and error together
};

Finished run(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, process.errorString().toUtf8()};
    return {process.exitCode(), process.readAll()};
}

QString writeDatabase(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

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
        QProcessEnvironment environment = x.environment();
        environment.insert(u"XDG_CONFIG_HOME"_s, settings.path());  // the dialogs' memory, of this test's own
        editor.setProcessEnvironment(environment);
        editor.setProcessChannelMode(QProcess::ForwardedChannels);
    }

    void TearDown() override
    {
        if (editor.state() != QProcess::NotRunning) {
            editor.kill();
            editor.waitForFinished(5000);
        }
    }

    std::optional<unsigned long> start(const QStringList& arguments)
    {
        editor.start(QStringLiteral(SZLG_EDITOR), arguments);
        if (!editor.waitForStarted(10000))
            return std::nullopt;
        return x.waitForWindow(Caption);
    }

    // Types the path into the open dialog, as a user would.
    void openThroughDialog(unsigned long window, const QString& path)
    {
        ASSERT_TRUE(x.xdotool(window, {u"key"_s, u"alt+o"_s}));
        const auto dialog = x.waitForWindow(OpenDialogTitle);
        ASSERT_TRUE(dialog) << "the open dialog did not appear";
        ASSERT_TRUE(x.xdotool(*dialog, {u"type"_s, u"--delay"_s, u"10"_s, path}));
        ASSERT_TRUE(x.xdotool(*dialog, {u"key"_s, u"Return"_s}));
        ASSERT_TRUE(x.waitUntilGone(*dialog));
    }

    // The area once painted: not of one colour, and the same a moment later.
    QByteArray settledPixels(unsigned long window, const QRect& area)
    {
        QByteArray before = x.pixels(window, area);
        for (int attempt = 0; attempt < 100; ++attempt) {
            QThread::msleep(200);
            QByteArray now = x.pixels(window, area);
            const bool painted = now.size() > 8 && now.count(now.left(sizeof(unsigned long))) < now.size() / 8;
            if (painted && now == before)
                return now;
            before = std::move(now);
        }
        return {};
    }

    // Waits until the area shows what is expected (or, with `differ`, anything else).
    bool waitForPixels(unsigned long window, const QRect& area, const QByteArray& expected, bool differ = false)
    {
        QElapsedTimer clock;
        clock.start();
        while ((x.pixels(window, area) == expected) == differ) {
            if (clock.elapsed() > 20000)
                return false;
            QThread::msleep(50);
        }
        return true;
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
    QTemporaryDir settings;
    QProcess editor;
};

// Asked for its help or version, the editor answers before it opens a window, so it needs no
// display: a build machine writes the manual pages from these answers.
TEST(ProgramInformation, HelpAndVersionNeedNoDisplay)
{
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    noDisplay.remove(u"DISPLAY"_s);
    noDisplay.remove(u"WAYLAND_DISPLAY"_s);
    noDisplay.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    const Finished version = run(QStringLiteral(SZLG_EDITOR), {u"--version"_s}, noDisplay);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.toStdString(), std::string("szlg-editor ") + ProgramVersion + "\n");
    const Finished help = run(QStringLiteral(SZLG_EDITOR), {u"baza.szlg"_s, u"--help"_s}, noDisplay);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.startsWith("usage: szlg-editor [FILE] [Qt options]\n")) << help.output.toStdString();
}

// An option that neither the editor nor Qt knows is named, with the usage line, and no window
// opens, as szlg answers one.
TEST(ProgramInformation, AnUnknownOptionIsNamedWithExitStatus2)
{
    QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
    offscreen.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    const Finished refused = run(QStringLiteral(SZLG_EDITOR),
                                 {u"-style"_s, u"fusion"_s, u"--nie-ma-takiej-opcji"_s, u"baza.szlg"_s}, offscreen);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.output.endsWith("szlg-editor: unknown option '--nie-ma-takiej-opcji'\n"
                                        "usage: szlg-editor [FILE] [Qt options]\n"))
        << refused.output.toStdString();
}

// Qt takes its own options.
TEST_F(ProgramTest, WindowAppearsWithItsCaptionAndSizeAndClosingEndsTheProgram)
{
    const auto window = start({u"-style"_s, u"windows"_s});
    ASSERT_TRUE(window) << "no window titled " << Caption.toStdString();
    EXPECT_EQ(x.size(*window), QSize(427, 309));
    EXPECT_EQ(x.windowClass(*window), u"szlg-editor"_s);
    EXPECT_EQ(x.iconName(*window), u"Szlagierownik DataBase Editor"_s);
    closeAndExpectExit(*window);
}

// A user's whole round: open a database through the file dialog by typing its path, correct
// the first verse and a genre, move on, tick a genre of the second, save, close.
TEST_F(ProgramTest, OpenEditMoveSaveAndClose)
{
    QTemporaryDir folder;
    const QString path = writeDatabase(folder, u"baza.szlg"_s, ThreeVerses);
    const auto window = start({});
    ASSERT_TRUE(window);
    openThroughDialog(*window, path);
    ASSERT_FALSE(HasFatalFailure());

    const QPoint verseField(8 + 136 + 100, 88 + 21 + 10);  // GroupBox1, then Edit1 within it
    ASSERT_TRUE(x.click(*window, verseField));
    ASSERT_TRUE(x.xdotool(*window, {u"key"_s, u"ctrl+a"_s, u"BackSpace"_s}));
    ASSERT_TRUE(x.xdotool(*window, {u"type"_s, u"--delay"_s, u"10"_s, u"nowy wers"_s}));
    // Accelerators as fast as a user types them: each is taken in its turn.
    ASSERT_TRUE(x.xdotool(*window, {u"key"_s, u"--delay"_s, u"30"_s, u"alt+d"_s, u"alt+n"_s, u"alt+b"_s, u"alt+z"_s}));

    const QByteArray expected = "16|a|nowy wers\r\n08|b|drugi\r\n00|c|trzeci\r\n";
    EXPECT_TRUE(waitForContents(path, expected)) << contents(path).toStdString();
    closeAndExpectExit(*window);
    EXPECT_EQ(contents(path), expected);
}

struct Argument {
    const char* what;
    QStringList arguments;
    bool refused;
};

// The window started with a file shows just what it shows when the file is chosen in the open
// dialog: the file's name and verse count; a file that cannot be read gets the open command's
// message and leaves the window empty.
TEST_F(ProgramTest, AFileArgumentIsOpenedAsIfChosenInTheOpenDialog)
{
    QTemporaryDir folder;
    const QString path = writeDatabase(folder, u"baza.szlg"_s, ThreeVerses);
    auto window = start({});
    ASSERT_TRUE(window);
    const QByteArray empty = settledPixels(*window, DatabaseLabels);
    ASSERT_FALSE(empty.isEmpty()) << "the window was not painted";
    openThroughDialog(*window, path);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForPixels(*window, DatabaseLabels, empty, true)) << "the labels did not change";
    const QByteArray opened = settledPixels(*window, DatabaseLabels);
    closeAndExpectExit(*window);

    const Argument cases[] = {
        {"a path, then another", {path, folder.filePath(u"drugi.szlg"_s)}, false},
        {"a name in the working folder", {u"baza.szlg"_s}, false},
        {"a file that is not there", {folder.filePath(u"nie-ma.szlg"_s)}, true},
    };
    editor.setWorkingDirectory(folder.path());
    for (const Argument& c : cases) {
        SCOPED_TRACE(c.what);
        window = start(c.arguments);
        ASSERT_TRUE(window);
        if (c.refused) {
            const auto box = x.waitForWindow(u"Error"_s);
            ASSERT_TRUE(box) << "no error message";
            ASSERT_TRUE(x.xdotool(*box, {u"key"_s, u"Return"_s}));
            ASSERT_TRUE(x.waitUntilGone(*box));
        }
        EXPECT_TRUE(waitForPixels(*window, DatabaseLabels, c.refused ? empty : opened));
        closeAndExpectExit(*window);
    }
}

// Installed as `cmake --install` installs it, into a scratch prefix: the desktop entry, the
// AppStream entry and the MIME type are valid, and opening a .szlg file as a file manager does
// on a double click (gio open: the file's type from its name, the editor from the desktop
// entry) starts the editor with that file.
TEST_F(ProgramTest, InstalledDesktopEntryAndMimeTypeOpenADatabaseOnADoubleClick)
{
    const std::pair<const char*, const char*> tools[] = {{"desktop-file-validate", "desktop-file-utils"},
                                                         {"xmllint", "libxml2-utils"},
                                                         {"update-mime-database", "shared-mime-info"},
                                                         {"gio", "libglib2.0-bin"},
                                                         {"appstreamcli", "appstream"}};
    for (const auto& [tool, package] : tools)
        ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            << tool << " is missing (Debian package " << package << ")";

    QTemporaryDir prefix;
    const Finished installed =
        run(QStringLiteral(SZLG_CMAKE), {u"--install"_s, QStringLiteral(SZLG_BUILD_DIR), u"--prefix"_s, prefix.path()});
    ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();
    const QString share = prefix.filePath(u"share"_s);
    const QString mimePackage = share + u"/mime/packages/szlg-editor.xml"_s;

    for (const Finished& check : {run(u"desktop-file-validate"_s, {share + u"/applications/szlg-editor.desktop"_s}),
                                  run(u"xmllint"_s, {u"--noout"_s, mimePackage})}) {
        EXPECT_EQ(check.exitCode, 0);
        EXPECT_EQ(check.output.toStdString(), "");
    }
    EXPECT_TRUE(QFile::exists(share + u"/icons/hicolor/32x32/mimetypes/application-x-szlg.png"_s));
    // The software centres' entry, as strict as its validator is.
    const QStringList metainfo = QDir(share + u"/metainfo"_s).entryList({u"*.metainfo.xml"_s});
    ASSERT_EQ(metainfo.size(), 1);
    const Finished validated =
        run(u"appstreamcli"_s, {u"validate"_s, u"--no-net"_s, u"--pedantic"_s, share + u"/metainfo/"_s + metainfo[0]});
    EXPECT_EQ(validated.exitCode, 0) << validated.output.toStdString();

    // A MIME database of our type alone, built afresh: the tool takes the XML without a word.
    QTemporaryDir scratch;
    const QString mime = scratch.filePath(u"mime"_s);
    ASSERT_TRUE(QDir().mkpath(mime + u"/packages"_s));
    ASSERT_TRUE(QFile::copy(mimePackage, mime + u"/packages/szlg-editor.xml"_s));
    QProcessEnvironment scratchData = QProcessEnvironment::systemEnvironment();
    scratchData.insert(u"XDG_DATA_DIRS"_s, scratch.path());
    const Finished built = run(u"update-mime-database"_s, {mime}, scratchData);
    EXPECT_EQ(built.exitCode, 0);
    EXPECT_EQ(built.output.toStdString(), "");
    EXPECT_TRUE(contents(mime + u"/globs2"_s).contains("application/x-szlg:*.szlg"));
    EXPECT_TRUE(contents(mime + u"/icons"_s).contains("application/x-szlg:application-x-szlg"));

    QTemporaryDir folder;
    const QString path = writeDatabase(folder, u"baza.szlg"_s, ThreeVerses);
    auto window = start({path});
    ASSERT_TRUE(window);
    const QByteArray opened = settledPixels(*window, DatabaseLabels);
    closeAndExpectExit(*window);

    QProcessEnvironment desktop = x.environment();
    desktop.insert(u"XDG_DATA_DIRS"_s, share);
    desktop.insert(u"XDG_DATA_HOME"_s, scratch.filePath(u"data"_s));
    desktop.insert(u"XDG_CONFIG_HOME"_s, scratch.filePath(u"config"_s));
    desktop.insert(u"PATH"_s, prefix.filePath(u"bin"_s) + u':' + desktop.value(u"PATH"_s));
    // The editor outlives gio: its output must not go to a pipe that closes when gio ends.
    QProcess opening;
    opening.setProcessEnvironment(desktop);
    opening.setProcessChannelMode(QProcess::ForwardedChannels);
    opening.start(u"gio"_s, {u"open"_s, path});
    ASSERT_TRUE(opening.waitForFinished(20000));
    ASSERT_EQ(opening.exitCode(), 0);
    window = x.waitForWindow(Caption);
    ASSERT_TRUE(window) << "the editor did not start";
    EXPECT_TRUE(waitForPixels(*window, DatabaseLabels, opened));
    x.requestClose(*window);
    EXPECT_TRUE(x.waitUntilGone(*window));
}

// The keyboard alone: the open button has the focus at start, so Return opens; ten Alt+N
// typed fast move ten records; Alt+Z gives the save button the focus and presses it.
TEST_F(ProgramTest, KeyboardAloneOpensMovesFastAndSaves)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"baza.szlg"_s);
    QByteArray lines;
    for (int i = 1; i <= 12; ++i)
        lines += "00|r" + QByteArray::number(i) + "|wers " + QByteArray::number(i) + "\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines);
    file.close();

    editor.start(QStringLiteral(SZLG_EDITOR), {});
    ASSERT_TRUE(editor.waitForStarted(10000));
    const auto window = x.waitForWindow(Caption);
    ASSERT_TRUE(window);
    ASSERT_TRUE(x.xdotool(*window, {u"key"_s, u"Return"_s}));
    const auto dialog = x.waitForWindow(OpenDialogTitle);
    ASSERT_TRUE(dialog) << "Return did not press the open button";
    ASSERT_TRUE(x.xdotool(*dialog, {u"type"_s, u"--delay"_s, u"10"_s, path}));
    ASSERT_TRUE(x.xdotool(*dialog, {u"key"_s, u"Return"_s}));
    ASSERT_TRUE(x.waitUntilGone(*dialog));

    QStringList keys = {u"key"_s, u"--delay"_s, u"30"_s};
    for (int i = 0; i < 10; ++i)
        keys << u"alt+n"_s;
    keys << u"alt+d"_s << u"alt+n"_s << u"alt+z"_s;
    ASSERT_TRUE(x.xdotool(*window, keys));

    QByteArray expected = lines;
    expected.replace("00|r11|", "16|r11|");  // DiscoPolo ticked on the eleventh record
    EXPECT_TRUE(waitForContents(path, expected)) << contents(path).toStdString();
    closeAndExpectExit(*window);
}

}  // namespace
