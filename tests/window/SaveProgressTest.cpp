#include "EditorFixture.h"

#include "StatusBar.h"

#include <QEvent>
#include <QFileInfo>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Records what the progress bar and the status bar show each time they are painted.
class Paints : public QObject {
public:
    Paints(QProgressBar& bar, TStatusBar& status) : bar_(bar), status_(status)
    {
        bar.installEventFilter(this);
        status.installEventFilter(this);
    }

    std::vector<int> barValues;
    std::vector<QString> statusTexts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == &bar_)
            barValues.push_back(bar_.value());
        if (event->type() == QEvent::Paint && watched == &status_)
            statusTexts.push_back(status_.panelText(0));
        return false;
    }

private:
    QProgressBar& bar_;
    TStatusBar& status_;
};

class SaveProgressTest : public EditorFixture {
protected:
    QProgressBar& bar() const { return widget<QProgressBar>("ProgressBar1"); }
    TStatusBar& statusBar() const { return widget<TStatusBar>("StatusBar1"); }

    // Whether the screen holds what the window would paint now in a widget's area: the
    // widget has been painted since it last changed.
    bool onScreen(const QWidget& shown, QRect area) const
    {
        area.moveTopLeft(shown.mapTo(form.get(), area.topLeft()));
        const QImage screen =
            form->screen()->grabWindow(form->winId(), area.x(), area.y(), area.width(), area.height()).toImage();
        return screen == form->grab(area).toImage().convertToFormat(screen.format());
    }
};

// One moment of a save on a slow disk, as a write to the file begins.
struct Moment {
    std::size_t written;  // bytes in the file by then
    bool barVisible;
    int minimum, maximum, value;
    QString status;
    bool barOnScreen, statusOnScreen;
};

TEST_F(SaveProgressTest, OnASlowDiskTheBarAndThePanelFollowTheLinesWritten)
{
    constexpr int Verses = 3000;  // several pieces of the file
    const std::string bytes = verses(Verses);
    const QString path = load(bytes);
    click("ForwardButton");
    std::vector<Moment> moments;
    std::size_t written = 0;
    form->setSaveCalls({.write = [&](int fd, const char* data, std::size_t size) -> long {
        moments.push_back({written, bar().isVisible(), bar().minimum(), bar().maximum(), bar().value(), status(),
                           onScreen(bar(), bar().rect()), onScreen(statusBar(), statusBar().panelRect(0))});
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // longer than the window waits to repaint
        const long n = ::write(fd, data, size);
        written += n > 0 ? static_cast<std::size_t>(n) : 0;
        return n;
    }});
    click("BitBtn2");
    ASSERT_TRUE(dialogs->messages().empty());
    ASSERT_GE(moments.size(), 3u);
    for (const Moment& m : moments) {
        SCOPED_TRACE(std::to_string(m.written) + " bytes written");
        const auto linesWritten = static_cast<int>(std::count(bytes.begin(), bytes.begin() + m.written, '\n'));
        EXPECT_TRUE(m.barVisible);
        EXPECT_EQ(m.minimum, 1);
        EXPECT_EQ(m.maximum, Verses + 1);
        EXPECT_EQ(m.value, m.written ? linesWritten : 0);  // empty until a line is out
        EXPECT_EQ(m.status, u"Baza: Zapisuję Pozycja: %1"_s.arg(m.written ? linesWritten : 2));
        EXPECT_TRUE(m.barOnScreen);
        EXPECT_TRUE(m.statusOnScreen);
    }
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_FALSE(bar().isVisible());
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 2"_s);
}

// A quick save paints the bar when it starts and at the last verse, which then stays on
// screen while the file is flushed to disk, and nothing verse by verse in between.
TEST_F(SaveProgressTest, AQuickSavePaintsTheStartAndTheLastVerseOnly)
{
    load(verses(4999));
    Paints paints(bar(), statusBar());
    click("BitBtn2");
    ASSERT_FALSE(paints.barValues.empty());
    EXPECT_EQ(paints.barValues.front(), 0);
    EXPECT_EQ(paints.barValues.back(), 4999);
    ASSERT_FALSE(paints.statusTexts.empty());
    EXPECT_EQ(paints.statusTexts.front(), u"Baza: Zapisuję Pozycja: 1"_s);
    EXPECT_EQ(paints.statusTexts.back(), u"Baza: Zapisuję Pozycja: 4999"_s);
    EXPECT_LT(paints.barValues.size() + paints.statusTexts.size(), 100u);
    EXPECT_EQ(bar().value(), 4999);
    EXPECT_EQ(bar().maximum(), 5000);
    EXPECT_FALSE(bar().isVisible());
}

struct Interruption {
    const char* what;
    std::string loaded;
    std::function<void(SaveProgressTest&, const QString& path)> meanwhile;
    MessageButtons buttons;
};

// Nothing is written while a box is up, so the window says so.
TEST_F(SaveProgressTest, WhileABoxIsUpTheStatusIsBackAtOkAndTheBarHidden)
{
    const Interruption cases[] = {
        {"a verse too long for its line", verses(2) + std::string(100, 'x') + "\r\n",
         [](SaveProgressTest&, const QString&) {}, MessageButtons::Ok},
        {"the file changed by another program", verses(3),
         [](SaveProgressTest& t, const QString& path) { t.writeFile(QFileInfo(path).fileName(), verses(4)); },
         MessageButtons::YesNo},
    };
    for (const Interruption& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = load(c.loaded);
        click("ForwardButton");
        c.meanwhile(*this, path);
        dialogs->forget();
        bool visible = true;
        QString saying;
        dialogs->whileShown([&] {
            visible = bar().isVisible();
            saying = status();
        });
        click("BitBtn2");
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].buttons, c.buttons);
        EXPECT_FALSE(visible);
        EXPECT_EQ(saying, u"Baza: OK Pozycja: 2"_s);
        EXPECT_FALSE(bar().isVisible());
        EXPECT_EQ(status(), u"Baza: OK Pozycja: 2"_s);
    }
}

TEST_F(SaveProgressTest, AYesToTheChangedFileGoesOnWithTheBarShown)
{
    const QString path = load(verses(3));
    writeFile(QFileInfo(path).fileName(), verses(4));
    dialogs->answerMessage(MessageResult::Yes);
    Paints paints(bar(), statusBar());
    click("BitBtn2");
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(readFile(path), verses(3));
    ASSERT_FALSE(paints.barValues.empty());
    EXPECT_EQ(paints.barValues.back(), 3);
    EXPECT_FALSE(bar().isVisible());
}

}  // namespace
