/*
 * Makes one bitmap for colour and one for opacity from the picture and joins them into a cursor
 * whose active point is pixel (15, 0), on the top edge.
 */
#include "HandCursor.h"

#include <QBitmap>
#include <QImage>

std::optional<QCursor> loadHandCursor()
{
    const QImage picture(QStringLiteral(":/window/hand.xpm"));
    if (picture.isNull())
        return std::nullopt;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // A monochrome cursor: bitmap bits are black, mask bits opaque.
    const QBitmap black = QBitmap::fromImage(argb.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskOutColor));
    const QBitmap opaque = QBitmap::fromImage(argb.createAlphaMask());
    return QCursor(black, opaque, 15, 0);
}
