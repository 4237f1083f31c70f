/*
 * Checks the hover colour and the hand cursor of the link label. Enter and leave events are sent
 * straight to the label, and the tests then read the text colour from its palette, so no real
 * pointer movement is needed.
 */
#include "EditorFixture.h"

#include "MyLabel_center.h"

#include <QApplication>
#include <QBitmap>
#include <QEnterEvent>
#include <QTest>

namespace {

class LinkLabelTest : public EditorFixture {
protected:
    TMyLabel_center& label() const { return widget<TMyLabel_center>("MyLabel_center1"); }
    QColor textColour() const { return label().palette().color(QPalette::WindowText); }

    void enter()
    {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&label(), &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&label(), &event);
    }
};

TEST_F(LinkLabelTest, TurnsRedUnderThePointerAndBackToWindowTextWhenItLeaves)
{
    const QColor normal = form->palette().color(QPalette::WindowText);
    EXPECT_EQ(textColour(), normal);
    enter();
    EXPECT_EQ(textColour(), QColor(255, 0, 0));
    // A click must not end the hover colour; only leaving does.
    QTest::mouseClick(&label(), Qt::LeftButton);
    EXPECT_EQ(textColour(), QColor(255, 0, 0));
    leave();
    EXPECT_EQ(textColour(), normal);
}

TEST_F(LinkLabelTest, LeavingFollowsTheColourSchemeOfTheMoment)
{
    QPalette scheme = form->palette();
    scheme.setColor(QPalette::WindowText, QColor(0, 128, 0));
    // Changed before the pointer enters, so a normal colour remembered from the label's creation
    // would fail here.
    form->setPalette(scheme);
    enter();
    leave();
    EXPECT_EQ(textColour(), QColor(0, 128, 0));
}

TEST_F(LinkLabelTest, ShowsTheHandCursorWithItsHotSpotAtTheFingerTip)
{
    const QCursor cursor = label().cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(15, 0));
    // The two bitmaps work as a pair: mask 1 with bitmap 1 is black, mask 1 with bitmap 0 is
    // white, and 0 in both is transparent.
    const QImage black = cursor.bitmap().toImage();
    const QImage opaque = cursor.mask().toImage();
    ASSERT_EQ(black.size(), QSize(32, 32));
    EXPECT_EQ(opaque.pixelIndex(15, 0), 1);  // the finger tip: black outline
    EXPECT_EQ(black.pixelIndex(15, 0), 1);
    EXPECT_EQ(opaque.pixelIndex(15, 5), 1);  // inside the finger: white
    EXPECT_EQ(black.pixelIndex(15, 5), 0);
    EXPECT_EQ(opaque.pixelIndex(0, 0), 0);  // around the hand: transparent
}

}  // namespace
