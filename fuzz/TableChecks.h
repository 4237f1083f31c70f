#pragma once

#include "VerseTable.h"

#include <cstddef>
#include <string_view>

namespace szlg::fuzz {

// Stops the run with a message, so that libFuzzer keeps the input that led there. Each check
// below calls it on its first violation.
[[noreturn]] void violation(const char* what, int slot = 0);

// Prints ` name="text"` to stderr, every byte that is not printable ASCII as \xNN.
void printText(const char* name, std::string_view text);

// What every loaded table holds: size and counts within the limits, each verse's fields within their
// widths and ranges, then the empty slot and the placeholders.
void checkLayout(const TBazaWersow& table);

// The table that a save's bytes load back as, against the table that was saved.
void checkReloaded(const TBazaWersow& saved, const TBazaWersow& reloaded);

}  // namespace szlg::fuzz
