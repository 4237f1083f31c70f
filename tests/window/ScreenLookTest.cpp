/*
 * Checks how the window looks: the font chosen for a pixel ratio, captions and pictures at ratio
 * 2, and colours under a light and a dark palette. The font tests call their functions directly,
 * while the rest look at a window that EditorFixture provides. Two settings reach beyond one
 * window and shape these tests: the scale factor, which needs a child process, and the
 * application's palette, which must be put back after each test.
 */
#include "EditorFixture.h"

#include "EditorFont.h"
#include "MyLabel_center.h"

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QProcess>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(EditorFontAt, IsTheLayoutsFontAtOneAndEightScalablePointsElsewhere)
{
    EXPECT_EQ(editorFontAt(1.0), editorFont());
    for (const qreal ratio : {1.25, 1.5, 2.0}) {
        const QFont font = editorFontAt(ratio);
        // QFontInfo tells which family the system really matched, so a font that asks for a
        // scalable family but gets a bitmap one fails here.
        EXPECT_EQ(font.pointSize(), 8) << ratio;
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(QFontInfo(font).family())) << ratio;
    }
}

TEST(ScalableFamily, TakesTheFirstThereIsOfMicrosoftSansSerifLiberationSansAndDejaVuSans)
{
    // Each row lists the installed families in the reverse of the preferred order, so a choice
    // that followed the system's order would fail. The second row also shows that "MS Sans Serif"
    // does not pass for "Microsoft Sans Serif", and the last that no match gives an empty name.
    const std::pair<QStringList, QString> systems[] = {
        {{u"DejaVu Sans"_s, u"Liberation Sans"_s, u"Microsoft Sans Serif"_s}, u"Microsoft Sans Serif"_s},
        {{u"DejaVu Sans"_s, u"Liberation Sans"_s, u"MS Sans Serif"_s}, u"Liberation Sans"_s},
        {{u"DejaVu Sans"_s}, u"DejaVu Sans"_s},
        {{u"Arial"_s}, QString()},
    };
    for (const auto& [installed, chosen] : systems) {
        EXPECT_EQ(scalableFamily([&](const QString& f) { return installed.contains(f); }), chosen);
    }
}

// Runs in a process of its own at QT_SCALE_FACTOR=2, as the ratio is fixed at a start.
class ScaledWindowTest : public EditorFixture {};

TEST_F(ScaledWindowTest, AtRatioTwoTheWindowHasAScalableFontWholeCaptionsAndSharpPictures)
{
    // The body runs twice: at ratio 1 it only starts this program again and judges the result; in
    // the child, at ratio 2, it skips this branch and makes the real checks.
    if (qFuzzyCompare(form->devicePixelRatioF(), 1.0)) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_SCALE_FACTOR"_s, u"2"_s);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        child.setProcessEnvironment(environment);
        // One channel for both, so that a failure prints all that the child wrote.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=ScaledWindowTest.*"_s});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // A filter that matches no test can also end with exit code 0, so the output must say that
        // one test passed.
        EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test"_s)) << output.toStdString();
        return;
    }
    ASSERT_EQ(form->devicePixelRatioF(), 2.0);
    load(verses(3));
    EXPECT_EQ(form->font(), editorFontAt(2.0));
    // Dialogs may be children of the form too; they are windows of their own and are passed over.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (control->window() != form.get())
            continue;
        if (const auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_EQ(QFontInfo(label->font()).family(), QFontInfo(editorFontAt(2.0)).family())
                << label->objectName().toStdString();
            // A label narrower than its text would cut the caption.
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->objectName().toStdString();
        }
        if (const auto* box = qobject_cast<QCheckBox*>(control)) {
            EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
        }
    }
    const QImage picture = QImage(u":/window/open.xpm"_s).convertToFormat(QImage::Format_ARGB32);
    // A size of 16 by 16 at ratio 2 asks for 32 by 32 real pixels. Both images take the same
    // format so that their pixels compare directly.
    const QImage shown =
        button("BitBtn1").icon().pixmap(QSize(16, 16), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Each source pixel must fill a block of two by two: shown (5, 3) comes from picture
            // (2, 1). Smooth scaling would blend neighbours and fail at the first edge.
            ASSERT_EQ(shown.pixel(x, y), picture.pixel(x / 2, y / 2)) << x << ", " << y;
        }
    }
}

// One dark grey for buttons and window, with the text, link and highlight colours set by hand, as
// the tests compare some of these by role.
QPalette darkPalette()
{
    QPalette dark(QColor(53, 53, 53), QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::Highlight, QColor(240, 160, 60));
    return dark;
}

// The window under the application's palette of the moment, light or dark.
class ColoursTest : public EditorFixture, public testing::WithParamInterface<bool> {
protected:
    // The old palette is copied before anything changes it. The base fixture is built before this
    // body runs, so restart() has to follow the change of palette, and load() the restart.
    ColoursTest() : previous_(QApplication::palette())
    {
        if (GetParam())
            QApplication::setPalette(darkPalette());
        restart();
        load(verses(3));
    }
    // The palette belongs to the whole application; left dark, it would colour the tests that run
    // afterwards in this process.
    ~ColoursTest() override { QApplication::setPalette(previous_); }

    QColor textOf(const char* name) const { return widget(name).palette().color(QPalette::WindowText); }

    QPalette previous_;
};

TEST_P(ColoursTest, TheLinkAndTheCreditsTakeTheColoursThatGoWithThePalette)
{
    // Expected colours come from the form's own palette, except the fixed blue and red of the
    // light case.
    const QPalette scheme = form->palette();
    auto& link = widget<TMyLabel_center>("MyLabel_center1");
    EXPECT_EQ(textOf("MyLabel_center1"), scheme.color(GetParam() ? QPalette::Link : QPalette::WindowText));
    EXPECT_EQ(textOf("Label5"), GetParam() ? scheme.color(QPalette::Link) : QColor(0, 0, 255));
    // The event is sent straight to the label, so the test needs no real pointer. The label's
    // resting colour is read before it, as entering changes that colour.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&link, &enter);
    EXPECT_EQ(textOf("MyLabel_center1"), GetParam() ? scheme.color(QPalette::Highlight) : QColor(255, 0, 0));
}

// The frame of an unticked box stands out from the window's colour: on a dark palette the
// window's text colour draws it.
TEST_P(ColoursTest, AnUntickedBoxKeepsAVisibleFrame)
{
    auto& box = widget<QCheckBox>("CheckBox2");
    box.setChecked(false);
    QStyleOptionButton option;
    option.initFrom(&box);
    // The style is asked where it puts the square, since the box also covers its caption.
    const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    const QImage shown = box.grab().toImage();
    const int window = form->palette().color(QPalette::Window).lightness();
    int strongest = 0;
    // Takes the greatest difference down the left edge of the square, so one faint pixel, such as
    // a corner, does not decide. With a window lightness of 53, some pixel must reach 93 or more,
    // or 13 or less.
    for (int y = indicator.top(); y <= indicator.bottom(); ++y)
        strongest = std::max(strongest, std::abs(QColor(shown.pixel(indicator.left(), y)).lightness() - window));
    EXPECT_GE(strongest, 40);
}

// Runs each test for false and true, and names the runs Light and Dark instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Palettes, ColoursTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
