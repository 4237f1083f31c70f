#pragma once

#include "Commands.h"
#include "Load.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace szlg::cli {

// The file names of the command line, where "-" stands for standard input as a file to read
// and for standard output as a file to write.
inline constexpr std::string_view StandardStream = "-";

// A name as messages show it: "standard input" or "standard output" for "-".
std::string inputName(std::string_view arg);
std::string outputName(std::string_view arg);

// A file's bytes whole, at most limit of them, or why not.
std::variant<std::string, BladWczytania> readInput(std::string_view arg, std::size_t limit, Streams& io);

// Whether two names of the command line name one file that exists; "-" names none.
bool sameFile(std::string_view a, std::string_view b);

// A database loaded as the editor loads it; on refusal, says why on err in one line.
std::optional<TBazaWersow> loadDatabase(std::string_view arg, Streams& io);

// Writes bytes to the file, replaced whole or not at all, or to standard output; on failure,
// says why on err in one line.
bool writeOutput(std::string_view arg, std::string_view bytes, Streams& io);

// Saves a database as the editor saves it, or writes the bytes of that save to standard output;
// on failure, says why on err in one line. A file known as it was read is replaced only while
// it is still that file: one that another program changed meanwhile is kept, as a failure.
bool saveDatabase(const TBazaWersow& baza, std::string_view arg, Streams& io,
                  const std::optional<FileIdentity>& known = std::nullopt);

}  // namespace szlg::cli
