#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace szlg::cli {

// One place where the editor will read a file differently from what its author most likely meant.
struct Finding {
    std::size_t line;  // as a text editor counts lines
    std::string_view kind;
    std::string message;
};

struct CheckReport {
    std::vector<Finding> findings;  // in line order
    std::size_t verses = 0;
    std::size_t headers = 0;
    std::size_t derived = 0;  // verses that the file gives without a rhyme
};

// Reads a database file's bytes line by line as the editor does and notes every surprise.
// The whole file is read even when the editor would refuse it, so that one check shows all.
CheckReport checkDatabase(std::string_view bytes);

}  // namespace szlg::cli
