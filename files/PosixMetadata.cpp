#include "PosixMetadata.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/xattr.h>
#include <unistd.h>

namespace szlg::platform {

namespace {

using Step = FileError::Step;

constexpr const char* AclAttribute = "system.posix_acl_access";
constexpr std::string_view UserAttributes = "user.";

// The examined file's attributes, read through its descriptor: an O_PATH one takes no f*xattr
// call, but its /proc path leads to that very file, whatever its name leads to by now.
class Attributes {
public:
    explicit Attributes(int examined) : fd_(examined)
    {
        if ((::fcntl(examined, F_GETFL) & O_PATH) != 0)
            path_ = "/proc/self/fd/" + std::to_string(examined);
    }

    ssize_t get(const char* name, char* value, std::size_t size) const
    {
        return path_.empty() ? ::fgetxattr(fd_, name, value, size) : ::getxattr(path_.c_str(), name, value, size);
    }
    ssize_t list(char* names, std::size_t size) const
    {
        return path_.empty() ? ::flistxattr(fd_, names, size) : ::listxattr(path_.c_str(), names, size);
    }

private:
    int fd_;
    std::string path_;
};

// An extended attribute of the file: empty when it has none or its file system keeps none.
std::optional<FileError> readAttribute(const Attributes& file, const char* name, std::optional<std::string>& value)
{
    for (;;) {
        const ssize_t size = file.get(name, nullptr, 0);
        if (size < 0)
            return errno == ENODATA || errno == ENOTSUP ? std::nullopt : std::optional(errnoError(Step::Open, errno));
        std::string buffer(static_cast<std::size_t>(size), '\0');
        const ssize_t read = file.get(name, buffer.data(), buffer.size());
        if (read >= 0) {
            buffer.resize(static_cast<std::size_t>(read));
            value = std::move(buffer);
            return std::nullopt;
        }
        if (errno != ERANGE)  // ERANGE: it grew meanwhile, ask again
            return errnoError(Step::Open, errno);
    }
}

// The names of the file's extended attributes, each ending in '\0'.
std::optional<FileError> attributeNames(const Attributes& file, std::string& names)
{
    for (;;) {
        const ssize_t size = file.list(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::nullopt : std::optional(errnoError(Step::Open, errno));
        names.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t read = file.list(names.data(), names.size());
        if (read >= 0) {
            names.resize(static_cast<std::size_t>(read));
            return std::nullopt;
        }
        if (errno != ERANGE)
            return errnoError(Step::Open, errno);
    }
}

// Owner and group where the saver may give them; otherwise the file is the saver's, as after
// any program's save, unless the saver's group would get rights that only the target's group had.
std::optional<FileError> carryOwnership(int fd, const struct stat& target)
{
    if (::fchown(fd, target.st_uid, target.st_gid) == 0)
        return std::nullopt;
    if (::fchown(fd, static_cast<uid_t>(-1), target.st_gid) == 0)
        return std::nullopt;
    const mode_t groupOnly = (target.st_mode & S_IRWXG) & ~((target.st_mode & S_IRWXO) << 3);
    if (groupOnly != 0)
        return fileProblem(Step::CreateTemporary, FileError::Reason::GroupNotKept);
    return std::nullopt;
}

// The access control list whole, and the mode. The list's mask is the mode's group class, so the
// list goes first and the mode, which then changes nothing of it, after: the file ends with
// exactly the target's list. A list inherited from the folder goes when the target has none.
std::optional<FileError> carryRights(int fd, const Attributes& target, mode_t mode)
{
    std::optional<std::string> acl;
    if (auto error = readAttribute(target, AclAttribute, acl))
        return error;
    if (acl) {
        if (::fsetxattr(fd, AclAttribute, acl->data(), acl->size(), 0) != 0)
            return errnoError(Step::CreateTemporary, errno);
    } else if (::fremovexattr(fd, AclAttribute) != 0 && errno != ENODATA && errno != ENOTSUP) {
        return errnoError(Step::CreateTemporary, errno);
    }
    if (::fchmod(fd, mode) != 0)
        return errnoError(Step::CreateTemporary, errno);
    return std::nullopt;
}

// Every user.* attribute: what other programs stored with the file is the file's, too.
std::optional<FileError> carryUserAttributes(int fd, const Attributes& target)
{
    std::string names;
    if (auto error = attributeNames(target, names))
        return error;
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        if (!name.starts_with(UserAttributes))
            continue;
        std::optional<std::string> value;
        if (auto error = readAttribute(target, name.c_str(), value))
            return error;
        if (value && ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0)
            return errnoError(Step::CreateTemporary, errno);
    }
    return std::nullopt;
}

}  // namespace

std::optional<FileError> carryMetadata(int fd, int examined, const struct stat& target,
                                       const std::function<void()>& beforeAttributes)
{
    if (auto error = carryOwnership(fd, target))
        return error;
    if (beforeAttributes)
        beforeAttributes();
    const Attributes attributes(examined);
    if (auto error = carryRights(fd, attributes, target.st_mode & 07777))
        return error;
    return carryUserAttributes(fd, attributes);
}

}  // namespace szlg::platform
