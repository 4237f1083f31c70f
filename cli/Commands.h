#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace szlg::cli {

using Args = std::vector<std::string>;

// What a command returns when its arguments do not fit its usage line: szlg prints that line.
inline constexpr int UsageError = -1;

int checkCommand(const Args& args, std::ostream& out, std::ostream& err);
int dumpCommand(const Args& args, std::ostream& out, std::ostream& err);
int exportCommand(const Args& args, std::ostream& out, std::ostream& err);
int importCommand(const Args& args, std::ostream& out, std::ostream& err);
int resaveCommand(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace szlg::cli
