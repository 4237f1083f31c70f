#pragma once

#include "Dialogs.h"

#include <QDialog>

#include <vector>

// "Klawisze": the window's keys, one line each, with what they do.
class KeysDialog : public QDialog {
    Q_OBJECT

public:
    KeysDialog(const std::vector<KeyHelp>& list, QWidget* parent);
};
