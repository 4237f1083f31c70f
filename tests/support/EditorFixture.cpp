/*
 * Drives a real TForm1 for the window tests: database files go into a temporary folder,
 * ScriptedDialogs answers what the form asks, and clicks go to controls found by object name. An
 * answer has to be queued before the action that opens its dialog, as open does with the path. A
 * restart replaces the form and its dialogs together, so references taken from the old ones must
 * not be used after it.
 */
#include "EditorFixture.h"

#include "Activation.h"

#include "StatusBar.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

EditorFixture::EditorFixture()
{
    restart();
}

void EditorFixture::restart()
{
    // The old form goes before the new one is made, and its dialogs go with it; the raw pointer
    // dangles until it is set again below.
    form.reset();
    auto scripted = std::make_unique<ScriptedDialogs>();
    // Taken before the move below, which leaves scripted empty.
    dialogs = scripted.get();
    form = std::make_unique<TForm1>(std::move(scripted));
    EXPECT_TRUE(showActive(*form));
}

// Without a window manager Wine now and then leaves a new window inactive, and then no key of
// the window's reaches it; shown once more, it is activated.
bool EditorFixture::showActive(QWidget& window)
{
    constexpr int Tries = 3;
    for (int attempt = 1; attempt <= Tries; ++attempt) {
        if (attempt > 1)
            window.hide();
        window.show();
        if (szlg::test::activate(window, 3000))
            return true;
    }
    return false;
}

void EditorFixture::press(QKeyCombination keys)
{
    if (!form->isActiveWindow()) {
        EXPECT_TRUE(szlg::test::activate(*form));
    }
    // With nothing focused the key goes to the form itself, as keyClick needs a widget.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
}

QString EditorFixture::status() const
{
    return widget<TStatusBar>("StatusBar1").panelText(0);
}

QString EditorFixture::caption(const char* label) const
{
    return widget<QLabel>(label).text();
}

std::string EditorFixture::moveButtons() const
{
    std::string states;
    for (const char* name : {"PierwszyButton", "BackButton", "ForwardButton", "OstatniButton"})
        states += button(name).isEnabled() ? '+' : '-';
    return states;
}

std::string EditorFixture::boxes() const
{
    std::string shown;
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"})
        shown += box(name).isChecked() ? '1' : '0';
    shown += ' ';
    if (box("K").isChecked())
        shown += 'K';
    if (box("M").isChecked())
        shown += 'M';
    // The space is still last only when neither audience box is checked. Boxes 1 and 3 with M give
    // "10100 M", and without K or M "10100 -".
    if (shown.back() == ' ')
        shown += '-';
    return shown;
}

QString EditorFixture::writeFile(const QString& name, std::string_view bytes) const
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

std::string EditorFixture::readFile(const QString& path) const
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

void EditorFixture::open(const QString& path)
{
    dialogs->answerFile(path);
    click("BitBtn1");
}

QString EditorFixture::load(std::string_view bytes)
{
    const QString path = writeFile(QStringLiteral("baza.szlg"), bytes);
    open(path);
    return path;
}

void EditorFixture::click(const char* name)
{
    QAbstractButton& b = widget<QAbstractButton>(name);
    // A click on a disabled button does nothing, so without this check the test would go on as if
    // it had worked.
    EXPECT_TRUE(b.isEnabled()) << name << " is disabled";
    b.click();
}

void EditorFixture::retype(const char* field, const QString& text)
{
    QLineEdit& e = edit(field);
    // Selecting and deleting counts as the user's editing and emits textEdited, which setText
    // would not.
    e.selectAll();
    e.del();
    type(e, text);
}

void type(QWidget& widget, const QString& text)
{
    // UCS-4 joins surrogate pairs, so a character beyond 16 bits goes as one key and not as two
    // halves.
    for (const uint c : QStringView(text).toUcs4()) {  // QTest's key clicks know Latin-1 only
        const QString key = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &release);
    }
}

std::string verses(int count)
{
    std::string lines;
    for (int i = 1; i <= count; ++i) {
        // Room for two digits and the terminator, as i % 32 is at most 31. Verse 33 gets the code
        // 01 but keeps its own number in "r33" and "wers 33".
        char code[4];
        std::snprintf(code, sizeof code, "%02d", i % 32);
        lines += std::string(code) + "|r" + std::to_string(i) + "|wers " + std::to_string(i) + "\r\n";
    }
    return lines;
}
