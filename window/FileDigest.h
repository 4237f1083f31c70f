#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A digest of a file's bytes (SHA-256), to tell a file rewritten with other bytes from one
// whose times alone changed.
std::string digestOf(std::string_view bytes);

// True when the file at the path can be read and its bytes have the digest.
bool holdsBytes(const std::filesystem::path& path, const std::string& digest);
