#include "host/core/EditLock.h"

#include "host/core/DataBase.h"

#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

bool WasReplaced(FILE* opened, const PWFile& file)
{
    struct stat held, named;
    return fstat(fileno(opened), &held) == 0 && stat(file.GetPath().c_str(), &named) == 0 &&
           (held.st_dev != named.st_dev || held.st_ino != named.st_ino);
}

} // namespace

EditLock::EditLock(const PWFile& file)
{
    // The editor before may have saved, which leaves its lock on a file that no longer has this name.
    do {
        fHeld.reset(FileUtils::DoesFileExist(file) ? fopen(file.GetPath().c_str(), "rbe") : nullptr);
        if (fHeld && flock(fileno(fHeld.get()), LOCK_EX) != 0 && errno == EINTR)
            throw HostError("The document is being edited elsewhere.");
    } while (fHeld && WasReplaced(fHeld.get(), file));
}
