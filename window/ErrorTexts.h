#pragma once

#include "Load.h"
#include "Save.h"

#include <QString>

#include <optional>

// Why a load was refused, in the user's words: the second line of the open command's error
// box. A file that cannot be opened gets none: the box's first line says just that.
std::optional<QString> loadRefusalReason(const szlg::BladWczytania& blad);

// Why a save failed: the second line of the save error box.
QString saveFailureReason(const szlg::BladZapisu& blad);
