#pragma once

#include "AtomicFile.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

namespace szlg::test {

// The two ways a save makes its temporary file: unnamed where the file system has them, named
// where it has not (which a test brings about by refusing the unnamed one).
enum class Temporary { Unnamed, Named };
void PrintTo(Temporary kind, std::ostream* os);

AtomicFileCalls callsFor(Temporary kind, RawWrite write = {});

// A whole save of the bytes to the path, as the database's save does it.
std::optional<FileError> saveBytes(const std::filesystem::path& path, std::string_view bytes,
                                   AtomicFileCalls calls = {});

// A write that takes at most `piece` bytes a call and waits `pause` before each.
RawWrite slowWrite(std::size_t piece, int pauseMicroseconds);

// The hidden files in the folder: where a save's temporary files and its lock would be.
std::size_t temporariesIn(const std::filesystem::path& folder);

// The hidden files in the folder but the saves' locks.
std::size_t temporariesButLocksIn(const std::filesystem::path& folder);

// The name that every save of the target uses for its temporary file, beside it.
std::string temporaryNameOf(const std::string& target);

}  // namespace szlg::test
