/*
 * Runs a save as a fixed order of steps on platform::Save: open(), write() as often as needed,
 * then commit(), which calls finish() itself if the caller has not. A write failure is kept in
 * error_, turns later writes into no-ops and comes out at finish().
 */
#include "AtomicFile.h"

#include "Platform.h"

namespace szlg {

namespace fs = std::filesystem;

AtomicFile::AtomicFile(fs::path target, RawWrite rawWrite)
    : AtomicFile(std::move(target), AtomicFileCalls{.write = std::move(rawWrite)})
{
}

AtomicFile::AtomicFile(fs::path target, AtomicFileCalls calls)
    : target_(std::move(target)), save_(std::make_unique<platform::Save>(std::move(calls)))
{
}

// Also runs after fail() or commit() has ended the save, so Save::end() must bear being called
// again.
AtomicFile::~AtomicFile()
{
    save_->end();
}

const std::optional<FileIdentity>& AtomicFile::targetIdentity() const
{
    return save_->identity();
}

const std::optional<FileIdentity>& AtomicFile::writtenIdentity() const
{
    return save_->written();
}

const fs::path& AtomicFile::resolvedTarget() const
{
    return save_->resolved();
}

std::optional<FileError> AtomicFile::fail(const FileError& error)
{
    save_->end();
    error_ = error;
    return error_;
}

std::optional<FileError> AtomicFile::open()
{
    if (auto error = save_->examine(target_))
        return fail(*error);
    if (auto error = save_->createTemporary())
        return fail(*error);
    return std::nullopt;
}

void AtomicFile::write(std::string_view bytes)
{
    std::size_t done = 0;
    // A write may take only part of the bytes, so the rest is offered again; zero counts as
    // failure, or the loop might never end.
    while (done < bytes.size() && !error_) {
        const long n = save_->write(bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else
            error_ = save_->writeFailure(n);
    }
}

std::optional<FileError> AtomicFile::finish()
{
    if (finished_)
        return std::nullopt;
    if (error_)
        return fail(*error_);
    if (auto error = save_->flush())
        return fail(*error);
    finished_ = true;
    return std::nullopt;
}

std::optional<FileError> AtomicFile::commit()
{
    if (auto error = finish())
        return error;
    if (auto error = save_->replace())
        return fail(*error);
    // The new file is already in place here, so a failed flush is reported but not undone.
    auto error = save_->flushReplacement();
    save_->end();
    if (error)
        error_ = error;
    return error;
}

}  // namespace szlg
