/*
 * Splits, resolves and compares file paths, and wraps the few system calls that inspect, delete
 * and create files. Comparison and the application folder both build on `Absolute`.
 */
#include "sdk/values/PWFile.h"

#include <dlfcn.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

XoString PWFile::GetFileName() const
{
    return XoString::Plain(fs::path(fPath).filename().native());
}

XoString PWFile::GetExtension() const
{
    const std::string extension = fs::path(fPath).extension();
    // The extension includes its point, and `substr(1)` would throw on an empty string. "a.tar.gz"
    // gives "gz"; ".profile" gives nothing.
    return XoString::Plain(extension.empty() ? extension : extension.substr(1));
}

PWFile PWFile::GetParent() const
{
    return PWFile(fs::path(fPath).parent_path());
}

PWFile PWFile::Absolute() const
{
    if (IsEmpty())
        return {};
    // Only the folder is resolved: ".." after a link must follow the link, but the file keeps the name it was given.
    std::error_code error;
    const fs::path path = fs::absolute(fPath, error);
    const fs::path folder = fs::weakly_canonical(path.parent_path(), error);
    // When the folder cannot be resolved, the absolute but unresolved path is the answer.
    return PWFile(error ? path : folder / path.filename());
}

bool PWFile::operator==(const PWFile& other) const
{
    std::error_code ignored;
    // `equivalent` sees through links but needs existing files; the last test compares the
    // spellings of files that do not exist.
    return fPath == other.fPath || fs::equivalent(fPath, other.fPath, ignored) ||
           Absolute().fPath == other.Absolute().fPath;
}

bool FileUtils::DoesFileExist(const PWFile& file)
{
    return GetStamp(file).has_value();
}

std::optional<FileStamp> FileUtils::GetStamp(const PWFile& file)
{
    struct stat status;
    // `stat` follows links, so a link to a regular file passes and a folder does not.
    if (stat(file.GetPath().c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec, status.st_size};
}

bool FileUtils::DeleteFile(const PWFile& file)
{
    return unlink(file.GetPath().c_str()) == 0;
}

// An absolute `name` replaces the folder instead of extending it.
void FileUtils::AppendPath(PWFile* folder, std::string_view name)
{
    *folder = PWFile(fs::path(folder->GetPath()) / name);
}

XoString FileUtils::PWFileToXoString(const PWFile& file)
{
    return XoString::Plain(file.GetPath());
}

PWFile FileUtils::GetAppFolder()
{
    Dl_info library{};
    dladdr(reinterpret_cast<void*>(&DoesFileExist), &library);
    // The loader may report a relative name, so it is made absolute before its parent is taken.
    return PWFile(library.dli_fname ? library.dli_fname : "").Absolute().GetParent();
}

PWFile FileUtils::GetTempDir()
{
    const char* folder = getenv("TMPDIR");
    return PWFile(folder && *folder ? folder : P_tmpdir);
}

TemporaryFile::TemporaryFile(std::string_view stem, PWFile folder)
{
    FileUtils::AppendPath(&folder, stem);
    // `mkstemp` overwrites the six X's in place, so `path` holds the real name only after the
    // call.
    std::string path = folder.GetPath() + "-XXXXXX";
    if (const int descriptor = mkstemp(path.data()); descriptor >= 0) {
        close(descriptor);
        fFile = PWFile(path);
    }
}

TemporaryFile::~TemporaryFile()
{
    // After a failed creation the path is empty, and the deletion simply fails.
    FileUtils::DeleteFile(fFile);
}
