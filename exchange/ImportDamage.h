#pragma once

#include "Comparison.h"
#include "Import.h"
#include "ImportRows.h"

namespace szlg::exchange {

// What a spreadsheet or an editor made of an export on its way back, each named with the row
// that shows it: a verse or rhyme rewritten as a spreadsheet rewrites a number, a date, a sum,
// a time, blanks or letters its character set lacks, compared with the verse that the row came
// from (found by its position wherever the row now stands, or by its text); an error value or
// a letter lost where no old verse tells; and a control character, which no field of the editor
// takes and a line break of which would cut the line in the file. before is the database that
// the import replaces, empty for a new file. keepChanges takes every change as it is, but the
// control characters.
ImportProblems importDamage(const ComparedDatabase& before, const ImportedDatabase& imported, bool keepChanges);

}  // namespace szlg::exchange
