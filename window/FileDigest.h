#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A digest of a file's bytes, its size and a 64-bit hash, to tell a file rewritten with other
// bytes from one whose times alone changed. Not proof against a forger: another program that
// means to could change the file in every other way anyway.
std::string digestOf(std::string_view bytes);

// True when the file at the path can be read and its bytes have the digest.
bool holdsBytes(const std::filesystem::path& path, const std::string& digest);
