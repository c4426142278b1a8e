#include "host/core/ReplacingFile.h"

#include "host/core/DataBase.h"

#include <cstring>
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
    if (fTemporary && (chmod(written, PermissionsFor(fTarget)) != 0 || rename(written, fTarget.GetPath().c_str()) != 0))
        ThrowCannotWrite(fTarget);
}
