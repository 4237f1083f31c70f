#pragma once

#include "Comparison.h"
#include "Import.h"
#include "ImportRows.h"

namespace szlg::exchange {

// The changed verses of an import whose texts look as a spreadsheet rewrites numbers and dates,
// each named with the row that gave it.
ImportProblems spreadsheetChanges(const Comparison& comparison, const ComparedDatabase& before,
                                  const ComparedDatabase& after, const ImportedDatabase& imported);

}  // namespace szlg::exchange
