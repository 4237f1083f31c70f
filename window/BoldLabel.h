#pragma once

#include <QLabel>

// A label in bold type. Qt cannot thicken a bitmap font that has no bold face, such as Wine's
// MS Sans Serif; the text is then drawn twice, one pixel apart, the way Windows emboldens its
// raster fonts.
class BoldLabel : public QLabel {
    Q_OBJECT

public:
    BoldLabel(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
