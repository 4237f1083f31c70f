#pragma once

#include <QDialog>

class QSpinBox;

// "Przejdź do wersu": a verse number from 1 to the last verse, the current one offered. The
// number field takes no number outside that range.
class JumpDialog : public QDialog {
    Q_OBJECT

public:
    JumpDialog(int current, int last, QWidget* parent);

    int chosen() const;

private:
    QSpinBox* number_;
};
