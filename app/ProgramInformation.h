#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

// What the editor answers on the command line without opening a window (and so without a
// display): --help and --version, wherever they stand before a "--". The exit status when one
// was asked for and printed; nothing otherwise, and the editor starts.
std::optional<int> printProgramInformation(int argc, const char* const* argv, std::ostream& out);

// Names an option that neither the editor nor Qt knows, with the usage line, as szlg does; the
// exit status.
int refuseUnknownOption(std::string_view option, std::ostream& err);
