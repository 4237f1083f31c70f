#pragma once

#include "FileError.h"

#include <optional>
#include <streambuf>

namespace szlg::cli {

// Standard output (or error) as szlg writes it: in blocks, straight to the descriptor, keeping
// the system's error of the first write that failed (a full disk, a closed pipe) so that it can
// be named. After a failure the rest is dropped and the stream that writes here goes bad.
// Pipes and files get the UTF-8 bytes; a Windows console gets the text as UTF-16, which reads
// right whatever its code page, a character cut at a block's end waiting for its rest.
class StandardOutput final : public std::streambuf {
public:
    explicit StandardOutput(int descriptor = 1);
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // Why the write failed, if one did.
    const std::optional<FileError>& error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    bool writeAll(const char* bytes, std::size_t count);
    bool flushBlock();

    static constexpr std::size_t BlockSize = 64 * 1024;
    const int descriptor_;
    const bool console_;
    char block_[BlockSize];
    std::optional<FileError> error_;
};

}  // namespace szlg::cli
