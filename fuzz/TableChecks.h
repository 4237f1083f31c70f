#pragma once

#include "Load.h"
#include "VerseTable.h"

#include <cstddef>

namespace szlg::fuzz {

// Stops the run with a message, so that libFuzzer keeps the input that led there. Each check
// below calls it on its first violation.
[[noreturn]] void violation(const char* what, int slot = 0);

// What every loaded table holds: size and counts within the limits, each verse's fields within their
// widths and ranges, then the empty slot and the placeholders.
void checkLayout(const TBazaWersow& table);

// The table that a save's bytes load back as, against the table that was saved.
void checkReloaded(const TBazaWersow& saved, const TBazaWersow& reloaded);

}  // namespace szlg::fuzz
