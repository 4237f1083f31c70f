#pragma once

#include "Dialogs.h"

#include <QDialog>

#include <vector>

// "Klawisze": the window's keys in a table, one row each: the key and what it does.
class KeysDialog : public QDialog {
    Q_OBJECT

public:
    KeysDialog(const std::vector<KeyHelp>& list, QWidget* parent);
};
