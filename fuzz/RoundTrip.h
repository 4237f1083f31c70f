#pragma once

#include <string>

namespace szlg::fuzz {

// What opening any bytes in the editor and saving them must hold: the load refuses as the model
// does or reads every field as the model reads it, a loaded table keeps the slot layout, the save
// writes the model's bytes or refuses the model's verses, and what it writes loads back as the
// same table. Stops the run at the first violation.
void checkLoadAndSave(std::string bytes);

}  // namespace szlg::fuzz
