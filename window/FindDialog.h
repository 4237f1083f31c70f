#pragma once

#include "Dialogs.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Znajdź": a text, and whether to look for it in the verses, the rhymes or both. The text
// field takes what the verse field takes; OK waits for a text and a ticked box.
class FindDialog : public QDialog {
    Q_OBJECT

public:
    FindDialog(const FindQuery& offered, QWidget* parent);

    FindQuery query() const;

private:
    void allowOk();

    QLineEdit* text_;
    QCheckBox* inVerse_;
    QCheckBox* inRhyme_;
    QPushButton* ok_ = nullptr;
};
