#pragma once

#include <QDialog>

class QSpinBox;

// "Przejdź do wersu": a verse number, the current one offered and the range 1 to the last
// verse named. The number field takes any number as typed.
class JumpDialog : public QDialog {
    Q_OBJECT

public:
    JumpDialog(int current, int last, QWidget* parent);

    int chosen() const;

private:
    QSpinBox* number_;
};
