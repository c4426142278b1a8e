#include "host/core/ReplacingFile.h"

#include "host/core/DataBase.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowCannotWrite(const PWFile& file, int reason = errno)
{
    throw HostError("Cannot write " + file.GetPath() + ": " + std::strerror(reason) + ".");
}

mode_t PermissionsFor(const PWFile& file)
{
    struct stat status;
    if (stat(file.GetPath().c_str(), &status) == 0)
        return status.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

/// Puts `from` in the place of `to` in one step. When `to` is there already the two are swapped, and `from` then
/// names the earlier file, to be deleted: ext4 writes out all of a file that is renamed over another before the
/// rename returns, which for a large print job took longer than writing it, but leaves an exchange alone.
bool MoveInto(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0)
        return true;
    return (errno == ENOENT || errno == EINVAL || errno == ENOSYS || errno == EXDEV) && rename(from, to) == 0;
}

} // namespace

ReplacingFile::ReplacingFile(const PWFile& target) : fTarget(target)
{
    std::error_code error;
    const fs::file_status status = fs::status(target.GetPath(), error);
    if (fs::is_other(status))
        return;
    if (fs::is_directory(status))
        ThrowCannotWrite(target, EISDIR);
    if (fs::exists(status)) {
        if (access(target.GetPath().c_str(), W_OK) != 0)
            ThrowCannotWrite(target);
        // A link stays a link: it is the file behind it that is replaced.
        fTarget = PWFile(fs::canonical(target.GetPath(), error));
    }
    if (fTemporary.emplace(".pagewell", fTarget.GetParent()).GetFile().IsEmpty())
        ThrowCannotWrite(target);
}

void ReplacingFile::Commit()
{
    const char* written = GetFile().GetPath().c_str();
    if (fTemporary && (chmod(written, PermissionsFor(fTarget)) != 0 || !MoveInto(written, fTarget.GetPath().c_str())))
        ThrowCannotWrite(fTarget);
}
