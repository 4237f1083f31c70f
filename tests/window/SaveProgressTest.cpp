#include "EditorFixture.h"

#include "ProgressBar.h"
#include "RepaintThrottle.h"
#include "StatusBar.h"

#include <QEvent>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Counts the paints of a widget, and looks at it before each.
class Paints : public QObject {
public:
    explicit Paints(QWidget& widget, std::function<void()> look = {}) : look_(std::move(look))
    {
        widget.installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            if (look_)
                look_();
        }
        return false;
    }

private:
    std::function<void()> look_;
};

using SaveProgressTest = EditorFixture;

TEST_F(SaveProgressTest, BarRunsFromOneToTheCountWhileTheStatusSaysSaving)
{
    load(verses(5));
    click("ForwardButton");
    auto& bar = widget<TProgressBar>("ProgressBar1");
    struct Seen {
        int minimum = 0, maximum = 0, position = 0;
        QString status;
    };
    std::vector<Seen> painted;
    Paints paints(bar, [&] { painted.push_back({bar.minimum(), bar.maximum(), bar.position(), status()}); });
    click("BitBtn2");

    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.front().minimum, 1);
    EXPECT_EQ(painted.front().maximum, 6);
    EXPECT_EQ(painted.front().status, u"Baza: Zapisuję Pozycja: 2"_s);
    EXPECT_EQ(bar.position(), 5);  // the last verse
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 2"_s);
}

TEST_F(SaveProgressTest, AFullDatabaseIsNotPaintedVerseByVerse)
{
    load(verses(4999));
    Paints bar(widget("ProgressBar1"));
    Paints panels(widget("StatusBar1"));
    click("BitBtn2");
    EXPECT_GE(bar.count, 1);
    EXPECT_GE(panels.count, 1);
    EXPECT_LT(bar.count + panels.count, 100);
}

TEST(RepaintThrottleTest, RepaintsAtTheStartAndThenOncePerInterval)
{
    QWidget widget;
    widget.resize(50, 20);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    struct Case {
        std::chrono::milliseconds interval;
        int changes;
        int paints;
    };
    for (const Case& c : {Case{std::chrono::hours(1), 1000, 1}, Case{std::chrono::milliseconds(0), 5, 6}}) {
        Paints paints(widget);
        {
            RepaintThrottle throttle({&widget}, c.interval);
            for (int i = 0; i < c.changes; ++i)
                throttle.changed();
        }
        EXPECT_EQ(paints.count, c.paints) << c.changes << " changes";
        EXPECT_TRUE(widget.updatesEnabled());
    }
}

}  // namespace
