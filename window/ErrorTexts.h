#pragma once

#include "Load.h"
#include "Save.h"

#include <QString>

// Why a load was refused, in the user's words: the second line of the open command's error box.
QString loadRefusalReason(const szlg::BladWczytania& blad);

// Why a save failed: the second line of the save error box.
QString saveFailureReason(const szlg::BladZapisu& blad);
