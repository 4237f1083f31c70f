#pragma once

#include <string>

namespace szlg::fuzz {

// What opening any bytes in the editor and saving them must hold: a refusal names a limit that
// the bytes really exceed, a loaded table keeps every limit and the slot layout, and the bytes
// that a save writes load back as the same table. Stops the run at the first violation.
void checkLoadAndSave(std::string bytes);

}  // namespace szlg::fuzz
