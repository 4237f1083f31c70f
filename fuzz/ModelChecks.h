#pragma once

#include "Model.h"
#include "Subject.h"

#include "Load.h"

#include <variant>

namespace szlg::fuzz {

// A load gives what the model reads: the same refusal with the same count, or every header line
// and every verse's genres, audience, rhyme and text alike.
void checkLoadAgainstModel(const std::variant<TBazaWersow, BladWczytania>& loaded,
                           const std::variant<model::Table, model::Refusal>& expected);

// A save writes the model's bytes, or refuses the verses that the model says cannot be written.
void checkSaveAgainstModel(const Written& written, const model::Saved& expected);

// The program's table as the model's, field by field.
void checkSameTable(const TBazaWersow& found, const model::Table& expected, const char* what);

}  // namespace szlg::fuzz
