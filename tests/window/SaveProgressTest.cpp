#include "EditorFixture.h"

#include "BackgroundSave.h"
#include "StatusBar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QProgressBar>
#include <QScreen>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <stdexcept>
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

// Runs a step every few milliseconds on the window's thread, also while a save runs there.
class Ticks {
public:
    explicit Ticks(std::function<void()> step) : step_(std::move(step))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { step_(); });
        timer_.start(5);
    }

private:
    std::function<void()> step_;
    QTimer timer_;
};

// One moment of a save, with its write held: what the window had painted of it by then.
struct Moment {
    int linesWritten;
    int value;
    QString status;
};

// Each write waits until the window has painted the lines written before it.
TEST_F(SaveProgressTest, TheBarAndThePanelFollowTheLinesWritten)
{
    constexpr int Verses = 3000;  // several pieces of the file
    const std::string bytes = verses(Verses);
    const QString path = load(bytes);
    click("ForwardButton");
    std::atomic<std::size_t> written = 0;
    QSemaphore mayWrite;
    form->setSaveCalls({.write = [&](int fd, const char* data, std::size_t size) -> long {
        mayWrite.acquire();
        const long n = ::write(fd, data, size);
        written += n > 0 ? static_cast<std::size_t>(n) : 0;
        return n;
    }});
    std::vector<Moment> moments;
    QElapsedTimer waiting;
    Ticks ticks([&] {
        if (!bar().isVisible() || mayWrite.available() > 0)
            return;
        const auto lines = static_cast<int>(std::count(bytes.begin(), bytes.begin() + written.load(), '\n'));
        const QString expected =
            lines == Verses ? u"Baza: Zapisuję na dysk…"_s : u"Baza: Zapisuję Pozycja: %1"_s.arg(lines ? lines : 2);
        const bool shown = bar().value() == (lines ? lines : 0) && status() == expected && onScreen(bar(), bar().rect())
                           && onScreen(statusBar(), statusBar().panelRect(0));
        if (!waiting.isValid())
            waiting.start();
        if (shown || waiting.elapsed() > 5000) {
            moments.push_back({lines, bar().value(), status()});
            EXPECT_TRUE(shown) << lines << " lines written, the bar at " << bar().value() << ", the panel saying "
                               << status().toStdString();
            waiting.invalidate();
            mayWrite.release();
        }
    });
    click("BitBtn2");
    ASSERT_TRUE(dialogs->messages().empty());
    ASSERT_GE(moments.size(), 3u);
    EXPECT_EQ(moments.front().value, 0);  // empty until a line is out
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_FALSE(bar().isVisible());
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 2"_s);
}

// Counts the window's paints, and how long it went without one.
class PaintGaps : public QObject {
public:
    explicit PaintGaps(QWidget& window)
    {
        window.installEventFilter(this);
        sinceLast_.start();
    }

    int paints = 0;
    qint64 longestGapMs = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            longestGapMs = std::max(longestGapMs, sinceLast_.restart());
        }
        return false;
    }

private:
    QElapsedTimer sinceLast_;
};

// While the file is flushed to disk the window paints whenever asked, and every click, key and
// shortcut is refused: none moves, edits, saves again or opens a dialog. A close waits for the
// save and then closes the window, which has nothing left unsaved.
TEST_F(SaveProgressTest, WhileTheFlushIsHeldTheWindowPaintsAndTakesNoInput)
{
    const QString path = load(verses(3));
    click("ForwardButton");
    retype("Edit1", u"zmieniony"_s);
    dialogs->forget();
    std::atomic<bool> held = false;
    std::atomic<int> flushes = 0;
    QSemaphore release;
    form->setSaveCalls({.syncFolder = [&](int fd) {
        ++flushes;
        held = true;
        release.acquire();
        return ::fsync(fd);
    }});
    std::optional<PaintGaps> gaps;
    QElapsedTimer heldFor;
    bool closed = true;
    Ticks ticks([&] {
        if (!held || release.available() > 0)
            return;
        if (!gaps) {
            // The progress that the save posted before its flush may still wait behind this tick.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            EXPECT_EQ(status(), u"Baza: Zapisuję na dysk…"_s);
            EXPECT_LT(statusBar().fontMetrics().horizontalAdvance(status()), statusBar().panelRect(0).width());
            EXPECT_TRUE(bar().isVisible());
            EXPECT_EQ(bar().value(), 3);
            QTest::mouseClick(&button("ForwardButton"), Qt::LeftButton);
            QTest::mouseClick(&button("BitBtn2"), Qt::LeftButton);
            QTest::keyClicks(&edit("Edit1"), u"xyz"_s);
            QTest::keyClick(&edit("Edit1"), Qt::Key_Backspace);
            QTest::keyClick(&button("BitBtn1"), Qt::Key_Space);
            QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
            QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);
            closed = form->close();
            gaps.emplace(*form);
            heldFor.start();
        }
        form->update();
        if (heldFor.elapsed() > 300)
            release.release();
    });
    click("BitBtn2");

    ASSERT_TRUE(gaps);
    EXPECT_GE(gaps->paints, 10);
    EXPECT_LT(gaps->longestGapMs, 200);
    EXPECT_FALSE(closed) << "not while the save runs";
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(state().Pozycja, 2);
    EXPECT_EQ(edit("Edit1").text(), u"zmieniony"_s);
    EXPECT_EQ(dialogs->fileDialogsShown(), 0);
    EXPECT_TRUE(dialogs->jumpsOffered().empty());
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(readFile(path), "01|r1|wers 1\r\n02|r2|zmieniony\r\n03|r3|wers 3\r\n");
    EXPECT_FALSE(document().Zmieniona);
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 2"_s);
    EXPECT_FALSE(bar().isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 2000)) << "the close asked for meanwhile";
}

// An error that escapes the save on its thread reaches the window's thread, as it would have
// from a save on that thread, and the window takes its input again.
TEST(BackgroundSaveTest, AnErrorOnTheSavesThreadIsThrownOnTheWindowsThread)
{
    QWidget window;
    QPushButton button(&window);
    window.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    BackgroundSave background(window);
    const auto failing = []() -> BackgroundSave::Outcome { throw std::runtime_error("zepsuty"); };
    EXPECT_THROW(background.run(failing), std::runtime_error);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

struct Interruption {
    const char* what;
    std::string loaded;
    std::function<void(SaveProgressTest&, const QString& path)> meanwhile;
    MessageButtons buttons;
    QString after;  // the status once the box is answered
};

// Nothing is written while a box is up, so the window says so.
TEST_F(SaveProgressTest, WhileABoxIsUpTheStatusIsBackAtOkAndTheBarHidden)
{
    const Interruption cases[] = {
        {"a verse too long for its line", verses(2) + std::string(100, 'x') + "\r\n",
         [](SaveProgressTest&, const QString&) {}, MessageButtons::Ok, u"Baza: OK Pozycja: 2"_s},
        {"the file changed by another program", verses(3),
         [](SaveProgressTest& t, const QString& path) { t.writeFile(QFileInfo(path).fileName(), verses(4)); },
         MessageButtons::YesNoReload, u"Nie zapisano"_s},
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
        EXPECT_EQ(dialogs->messages().at(0).buttons, c.buttons);
        EXPECT_FALSE(visible);
        EXPECT_EQ(saying, u"Baza: OK Pozycja: 2"_s);
        EXPECT_FALSE(bar().isVisible());
        EXPECT_EQ(status(), c.after);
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
