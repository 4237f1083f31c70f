#pragma once

#include <QWidget>

// A progress bar whose position may be set very often at almost no cost: setting it only
// asks for a repaint, which Qt's own bar does not (it works out on every change whether the
// change shows).
class TProgressBar : public QWidget {
    Q_OBJECT

public:
    explicit TProgressBar(QWidget* parent);

    // The position is kept, within the new range.
    void setRange(int minimum, int maximum);
    void setPosition(int position);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};
