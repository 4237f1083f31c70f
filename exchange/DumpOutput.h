#pragma once

#include "VerseTable.h"

#include <iosfwd>

namespace szlg::exchange {

// Prints a loaded database as `szlg dump` shows it: one JSON object of its header lines and
// its verses, the texts in UTF-8.
void printDump(const TBazaWersow& baza, std::ostream& out);

}  // namespace szlg::exchange
