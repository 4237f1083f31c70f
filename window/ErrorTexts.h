#pragma once

#include "Load.h"
#include "Save.h"

#include <QString>

#include <optional>

// Why a load was refused, in the user's words: the second line of the open command's error box.
QString loadRefusalReason(const szlg::BladWczytania& blad);

// The save error box's text: the disk's failure with its reason, or what in the table cannot
// be saved. Nothing when the user chose to keep a file that another program changed.
std::optional<QString> saveFailureMessage(const szlg::BladZapisu& blad);
