#pragma once

#include "ImportRows.h"

#include <string_view>

namespace szlg::exchange {

// Reads a JSON file in the form that `szlg dump` writes into the sink; a row is a line.
void readJson(std::string_view bytes, ImportSink& sink);

}  // namespace szlg::exchange
