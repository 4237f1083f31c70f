#pragma once

#include "Comparison.h"

#include <iosfwd>

namespace szlg::cli {

using exchange::ComparedDatabase;
using exchange::Comparison;

// Every change of a comparison, a line each ("-N: ...", "+M: ...", headers as "-header N: ..."),
// then its summary.
void printChanges(const Comparison& comparison, const ComparedDatabase& before, const ComparedDatabase& after,
                  std::ostream& out);

// The same as one JSON object: the counts and every change.
void printChangesJson(const Comparison& comparison, const ComparedDatabase& before, const ComparedDatabase& after,
                      std::ostream& out);

}  // namespace szlg::cli
