#pragma once

#include <string>

namespace szlg::fuzz {

// What opening any bytes in the editor and saving them must hold: the load refuses as the model
// does or reads every field as the model reads it, a loaded table keeps the slot layout, the save
// writes the model's bytes or refuses the model's verses, and what it writes loads back as the
// same table. With throughExchange, the table exported as CSV and as JSON and imported back is
// saved as opening and saving it saves it, where that reads back. Stops the run at the first
// violation.
void checkLoadAndSave(std::string bytes, bool throughExchange = false);

}  // namespace szlg::fuzz
