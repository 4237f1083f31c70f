#include "EditorFixture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Counts the clicks of every button of the window. An accelerator presses its button before
// the key event returns, so a test looks right after the key.
class Clicks {
public:
    explicit Clicks(const QWidget& window)
    {
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
            if (b->window() == &window)
                spies_.emplace(b->objectName(), std::make_unique<QSignalSpy>(b, &QAbstractButton::clicked));
    }

    // The names of the buttons clicked so far.
    std::vector<QString> clicked() const
    {
        std::vector<QString> names;
        for (const auto& [name, spy] : spies_)
            for (qsizetype i = 0; i < spy->count(); ++i)
                names.push_back(name);
        return names;
    }

private:
    std::map<QString, std::unique_ptr<QSignalSpy>> spies_;
};

class AcceleratorTest : public EditorFixture {
protected:
    void press(Qt::Key key) { EditorFixture::press(Qt::ALT | key); }
};

struct Accelerator {
    Qt::Key key;
    const char* control;
    const char* focused = nullptr;  // after the key, when not the control itself
};

// The letter focuses its control first, so that a screen reader says what the press changed;
// a move button that the move disables hands the focus on, as a click's does.
TEST_F(AcceleratorTest, EachLetterFocusesAndPressesItsOwnControl)
{
    load(verses(5));
    click("ForwardButton");
    click("ForwardButton");  // in the middle, where every move is possible
    const Accelerator accelerators[] = {
        {Qt::Key_D, "CheckBox1"},
        {Qt::Key_B, "CheckBox2"},
        {Qt::Key_S, "CheckBox3"},
        {Qt::Key_C, "CheckBox4"},
        {Qt::Key_U, "CheckBox5"},
        {Qt::Key_K, "K"},
        {Qt::Key_M, "M"},
        {Qt::Key_Z, "BitBtn2"},
        {Qt::Key_N, "ForwardButton"},
        {Qt::Key_P, "BackButton"},
        {Qt::Key_I, "PierwszyButton", "OstatniButton"},
    };
    for (const Accelerator& a : accelerators) {
        SCOPED_TRACE(a.control);
        Clicks clicks(*form);
        press(a.key);
        EXPECT_EQ(clicks.clicked(), std::vector<QString>{QLatin1String(a.control)});
        EXPECT_EQ(&widget(a.focused ? a.focused : a.control), QApplication::focusWidget());
    }
    EXPECT_EQ(state().Pozycja, 1);
}

// At start the open button has the focus, so the first key opens a database. Enter and
// Return press the focused push button at once, as Space does.
TEST_F(AcceleratorTest, EnterPressesTheFocusedButtonTheOpenButtonFirst)
{
    EXPECT_EQ(QApplication::focusWidget(), &button("BitBtn1"));
    const QString path = writeFile(u"baza.szlg"_s, verses(3));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        dialogs->answerFile(path);
        button("BitBtn1").setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &button("BitBtn1"));
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(table().Baza.liczbaWersow(), 3);
        button("ForwardButton").setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &button("ForwardButton"));
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(state().Pozycja, 2);
    }
    EXPECT_EQ(dialogs->fileDialogsShown(), 2);
}

// Each key waits its turn and none is dropped, however fast they come.
TEST_F(AcceleratorTest, FastPressesAreEachTakenInTheOrderTyped)
{
    struct Burst {
        const char* keys;  // I First, P Previous, N Next
        int position;
    };
    const Burst bursts[] = {{"NNNNNNNNNN", 11}, {"NNNPPPIN", 2}, {"NNNPPNNNNN", 7}};
    for (const Burst& b : bursts) {
        SCOPED_TRACE(b.keys);
        load(verses(12));
        for (const char* k = b.keys; *k; ++k)
            press(*k == 'I' ? Qt::Key_I : *k == 'P' ? Qt::Key_P : Qt::Key_N);
        EXPECT_EQ(state().Pozycja, b.position);
    }
}

TEST_F(AcceleratorTest, DoubledAmpersandShowsOneAndKeepsTheFirstLetter)
{
    EXPECT_EQ(QKeySequence::mnemonic(box("CheckBox4").text()), QKeySequence(Qt::ALT | Qt::Key_C));
}

// "Ostatni >|" keeps its underlined O, but the key opens a database at every press.
TEST_F(AcceleratorTest, TheSharedLetterOpensADatabaseEveryTime)
{
    load(verses(3));
    for (int press = 0; press < 2; ++press) {
        Clicks clicks(*form);
        this->press(Qt::Key_O);
        EXPECT_EQ(clicks.clicked(), std::vector<QString>{u"BitBtn1"_s});
        EXPECT_EQ(state().Pozycja, 1);
    }
    EXPECT_EQ(dialogs->fileDialogsShown(), 3);
    EXPECT_EQ(QKeySequence::mnemonic(button("OstatniButton").text()), QKeySequence(Qt::ALT | Qt::Key_O));
}

TEST_F(AcceleratorTest, DisabledControlsIgnoreTheirLetter)
{
    Clicks clicks(*form);
    for (Qt::Key key : {Qt::Key_D, Qt::Key_K, Qt::Key_N, Qt::Key_Z})
        press(key);
    EXPECT_EQ(clicks.clicked(), std::vector<QString>{});
    EXPECT_TRUE(box("CheckBox1").isChecked());
    EXPECT_EQ(QApplication::focusWidget(), &button("BitBtn1"));
}

}  // namespace
