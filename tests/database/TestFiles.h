#pragma once

#include "TempFiles.h"
#include "VerseTable.h"

#include <string_view>

namespace szlg::test {

// Loads bytes as the editor would and returns the table, failing the test on refusal.
TBazaWersow loaded(std::string_view bytes);

}  // namespace szlg::test
