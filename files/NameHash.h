#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace szlg {

// A short fixed-length stand-in for a file name (FNV-1a), for the names that every save of one
// target shares: its temporary file and its lock.
template <typename Char>
std::uint64_t nameHash(std::basic_string_view<Char> name)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const Char c : name)
        hash = (hash ^ static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<Char>>(c))) * 1099511628211u;
    return hash;
}

}  // namespace szlg
