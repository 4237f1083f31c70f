#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace szlg::cli {

using Args = std::vector<std::string>;

int checkCommand(const Args& args, std::ostream& out, std::ostream& err);
int dumpCommand(const Args& args, std::ostream& out, std::ostream& err);
int exportCommand(const Args& args, std::ostream& out, std::ostream& err);
int importCommand(const Args& args, std::ostream& out, std::ostream& err);
int resaveCommand(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace szlg::cli
