#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace szlg::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFindings = 1;
inline constexpr int ExitError = 2;

// Runs the szlg command with its arguments (without the program name); a file named "-" is in,
// or out where the command writes a file.
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
// The same, with standard input as in.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace szlg::cli
