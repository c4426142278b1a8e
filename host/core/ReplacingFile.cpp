#include "host/core/ReplacingFile.h"

#include "host/core/DataBase.h"
#include "host/core/PathKind.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/core.h>
#include <mutex>
#include <set>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// What a pipe or a device is written through when it is the process's standard output or standard error.
PWFile NameOfStream(int stream)
{
    return PWFile(stream == STDERR_FILENO ? "/dev/stderr" : "/dev/stdout");
}

[[noreturn]] void ThrowCannotWrite(const PWFile& file, int reason = errno)
{
    throw HostError("Cannot write " + file.GetPath() + ": " + std::strerror(reason) + ".");
}

[[noreturn]] void Refuse(const PWFile& file, const std::string& reason)
{
    throw HostError("Cannot write " + file.GetPath() + ": " + reason);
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

/// The temporary files of this host's processes begin with this; the host's name keeps apart the runs of other
/// machines that share the folder.
std::string HostPrefix()
{
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return fmt::format(".pagewell-{}-", host);
}

/// What the names of this process's temporary files begin with.
std::string ProcessPrefix()
{
    return fmt::format("{}{}-", HostPrefix(), getpid());
}

std::string FolderOf(const PWFile& file)
{
    const PWFile folder = file.GetParent();
    return folder.IsEmpty() ? "." : folder.GetPath();
}

bool IsRunning(pid_t process)
{
    return kill(process, 0) == 0 || errno == EPERM;
}

/// Deletes the temporary files that processes of this host which are gone left in the folder; once for each folder.
void RemoveLeftovers(const std::string& folder)
{
    static std::mutex mutex;
    static std::set<std::string> swept;
    const std::lock_guard lock(mutex);
    std::error_code error;
    if (!swept.insert(fs::weakly_canonical(folder, error)).second)
        return;
    const std::string ofThisHost = HostPrefix();
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename();
        std::error_code ignored;
        if (!name.starts_with(ofThisHost) || !entry->is_regular_file(ignored))
            continue;
        const char* const digits = name.c_str() + ofThisHost.size();
        pid_t process = 0;
        const auto [after, failure] = std::from_chars(digits, name.c_str() + name.size(), process);
        if (failure == std::errc() && *after == '-' && process > 0 && process != getpid() && !IsRunning(process))
            unlink(entry->path().c_str());
    }
}

} // namespace

ReplacingFile::ReplacingFile(const PWFile& target, Writer writer) : fTarget(target), fFile(target)
{
    const bool isStreamable = writer == Writer::kFileStreams;
    if (const std::optional<int> stream = !isStreamable             ? std::nullopt
                                          : target.GetPath() == "-" ? STDOUT_FILENO
                                                                    : StandardStreamOf(target)) {
        const int flags = fcntl(*stream, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
            ThrowCannotWrite(target, EBADF);
        fTarget = fFile = NameOfStream(*stream);
        return;
    }
    std::error_code error;
    const fs::file_type type = fs::status(target.GetPath(), error).type();
    if (error && type != fs::file_type::not_found)
        ThrowCannotWrite(target, error.value());
    if (type == fs::file_type::not_found && fs::is_symlink(fs::symlink_status(target.GetPath(), error)))
        Refuse(target, "It is a link to a file that does not exist.");
    if (isStreamable && (type == fs::file_type::fifo || type == fs::file_type::character))
        return;
    if (type == fs::file_type::directory)
        ThrowCannotWrite(target, EISDIR);
    if (type != fs::file_type::regular && type != fs::file_type::not_found)
        Refuse(target, DescribeUnreadable(target));
    if (type == fs::file_type::regular) {
        if (access(target.GetPath().c_str(), W_OK) != 0)
            ThrowCannotWrite(target);
        fTarget = PWFile(fs::canonical(target.GetPath(), error));
    }
    RemoveLeftovers(FolderOf(fTarget));
    if (isStreamable)
        MakeUnnamed();
    if (fUnnamed < 0)
        MakeNamed();
    if (fFile.IsEmpty())
        ThrowCannotWrite(target);
}

ReplacingFile::~ReplacingFile()
{
    if (fUnnamed >= 0)
        close(fUnnamed);
}

void ReplacingFile::MakeUnnamed()
{
    fUnnamed = open(FolderOf(fTarget).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fUnnamed < 0)
        return;
    // The writers open it by this name, which is also the one that gives it a name at the end.
    fFile = PWFile(fmt::format("/proc/self/fd/{}", fUnnamed));
    if (access(fFile.GetPath().c_str(), W_OK) != 0) {
        close(std::exchange(fUnnamed, -1));
        fFile = {};
    }
}

void ReplacingFile::MakeNamed()
{
    const std::string prefix = ProcessPrefix();
    fFile = fNamed.emplace(prefix.substr(0, prefix.size() - 1), fTarget.GetParent()).GetFile();
}

void ReplacingFile::Commit()
{
    if (fUnnamed >= 0)
        return LinkIn();
    const char* written = fFile.GetPath().c_str();
    if (fNamed && (chmod(written, PermissionsFor(fTarget)) != 0 || !MoveInto(written, fTarget.GetPath().c_str())))
        ThrowCannotWrite(fTarget);
}

void ReplacingFile::LinkIn()
{
    const char* written = fFile.GetPath().c_str();
    const char* target = fTarget.GetPath().c_str();
    if (fchmod(fUnnamed, PermissionsFor(fTarget)) != 0)
        ThrowCannotWrite(fTarget);
    // A new file takes its name in one step.
    if (linkat(AT_FDCWD, written, AT_FDCWD, target, AT_SYMLINK_FOLLOW) == 0)
        return void(close(std::exchange(fUnnamed, -1)));
    if (errno != EEXIST)
        ThrowCannotWrite(fTarget);
    // One that replaces another gets a name of its own beside it first, which a later run removes when this process
    // is killed before the exchange.
    static std::atomic<int> counter;
    PWFile named;
    for (bool isLinked = false; !isLinked;) {
        named = fTarget.GetParent();
        FileUtils::AppendPath(&named, ProcessPrefix() + std::to_string(counter++));
        isLinked = linkat(AT_FDCWD, written, AT_FDCWD, named.GetPath().c_str(), AT_SYMLINK_FOLLOW) == 0;
        if (!isLinked && errno != EEXIST)
            ThrowCannotWrite(fTarget);
    }
    close(std::exchange(fUnnamed, -1));
    const bool isMoved = MoveInto(named.GetPath().c_str(), target);
    const int reason = errno;
    // After an exchange the name holds the earlier file.
    FileUtils::DeleteFile(named);
    if (!isMoved)
        ThrowCannotWrite(fTarget, reason);
}
