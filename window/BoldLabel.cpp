#include "BoldLabel.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>

BoldLabel::BoldLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    QFont bold;  // the rest of the window's font, whichever it is
    bold.setBold(true);
    setFont(bold);
}

void BoldLabel::paintEvent(QPaintEvent* event)
{
    if (QFontDatabase::isSmoothlyScalable(QFontInfo(font()).family())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QFont widened = font();
    widened.setLetterSpacing(QFont::AbsoluteSpacing, 1);  // each letter grows by the pixel added
    painter.setFont(widened);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    painter.drawText(area, static_cast<int>(alignment()), text());
    painter.drawText(area.translated(1, 0), static_cast<int>(alignment()), text());
}
