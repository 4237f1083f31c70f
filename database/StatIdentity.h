#pragma once

#include "FileIdentity.h"

#include <sys/stat.h>

namespace szlg {

// The identity of a file from what stat() said of it.
inline FileIdentity identityFrom(const struct stat& st)
{
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

}  // namespace szlg
