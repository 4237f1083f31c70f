#pragma once

#include <string>

namespace szlg::bench {

// A full database as the editor writes it: 50 header lines and 4999 verses.
std::string fullDatabaseBytes();

// A folder for the benchmarks' files, removed at exit.
const std::string& benchFolder();

}  // namespace szlg::bench
