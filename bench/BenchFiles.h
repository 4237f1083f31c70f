#pragma once

#include <string>
#include <vector>

namespace szlg::bench {

// A full database as the editor writes it: 50 header lines and 4999 verses.
std::string fullDatabaseBytes();

// A folder for the benchmarks' files, removed at exit.
const std::string& benchFolder();

// A folder in memory (/dev/shm) where the system has one, otherwise in benchFolder(), removed
// at exit: for files that programs rewrite and flush to disk as they go, such as Qt's settings.
const std::string& memoryFolder();

// Environment variables ("NAME=value") that give a Qt program its settings and runtime files
// in memoryFolder(): every file dialog rewrites Qt's shared settings file and flushes it to disk
// when it is destroyed, which would put the disk into every start-up measured and change the
// user's own settings.
std::vector<std::string> privateQtVariables();

}  // namespace szlg::bench
