#pragma once

#include <QCheckBox>

// A check box whose box keeps a visible frame under a dark palette, where styles draw an
// unticked box in nearly the colours around it. Under a light palette it is the style's own.
class FramedCheckBox : public QCheckBox {
    Q_OBJECT

public:
    FramedCheckBox(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
