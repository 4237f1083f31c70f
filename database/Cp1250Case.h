#pragma once

namespace szlg {

// The small letter of a Windows-1250 byte: every letter of the code page, not only A to Z
// (Ą to ą, Ł to ł, Š to š, Ŕ to ŕ, ...). Any other byte stays as it is.
unsigned char smallLetterCp1250(unsigned char byte);

}  // namespace szlg
