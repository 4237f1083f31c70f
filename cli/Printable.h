#pragma once

#include <string>
#include <string_view>

namespace szlg::cli {

// A file name, or text from a file, as a message may print it on a terminal: every control
// character (C0, DEL and C1) and every byte that is not UTF-8 written as an escape (\n, \r, \t,
// else \xNN for each of its bytes), so that no name can move the cursor or set the terminal's
// title or colours. Everything else stays as it is, a backslash too: the text is for reading.
std::string printable(std::string_view text);

}  // namespace szlg::cli
