#include "EditorFixture.h"

#include "ProgressBar.h"
#include "RepaintThrottle.h"
#include "StatusBar.h"

#include <QEvent>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Counts the paints of a widget.
class Paints : public QObject {
public:
    explicit Paints(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

using SaveProgressTest = EditorFixture;

TEST_F(SaveProgressTest, BarSpansTheVersesWhileTheStatusSaysSaving)
{
    load(verses(4) + std::string(100, 'x') + "\r\n");  // the last cannot be written with its rhyme
    click("ForwardButton");
    auto& bar = widget<TProgressBar>("ProgressBar1");
    bool visible = false;
    int minimum = 0;
    int maximum = 0;
    QString saying;
    dialogs->whileShown([&] {
        visible = bar.isVisible();
        minimum = bar.minimum();
        maximum = bar.maximum();
        saying = status();
    });
    click("BitBtn2");
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_TRUE(visible);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 6);
    EXPECT_EQ(saying, u"Baza: Zapisuję Pozycja: 2"_s);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 2"_s);
}

TEST_F(SaveProgressTest, BarEndsAtTheLastVerse)
{
    load(verses(5));
    click("BitBtn2");
    const auto& bar = widget<TProgressBar>("ProgressBar1");
    EXPECT_EQ(bar.position(), 5);
    EXPECT_EQ(bar.maximum(), 6);
    EXPECT_FALSE(bar.isVisible());
}

TEST_F(SaveProgressTest, AFullDatabaseIsNotPaintedVerseByVerse)
{
    load(verses(4999));
    Paints bar(widget("ProgressBar1"));
    Paints panels(widget("StatusBar1"));
    click("BitBtn2");
    EXPECT_LT(bar.count + panels.count, 100);
}

TEST(RepaintThrottleTest, RepaintsAtMostOncePerInterval)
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
    for (const Case& c : {Case{std::chrono::hours(1), 1000, 0}, Case{std::chrono::milliseconds(0), 5, 5}}) {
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
