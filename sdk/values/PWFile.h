#pragma once

#include "sdk/values/XoString.h"

#include <optional>

/// Names a file, which need not exist.
class PWFile {
public:
    PWFile() = default;
    explicit PWFile(std::string path) : fPath(std::move(path)) {}

    const std::string& GetPath() const { return fPath; }
    bool IsEmpty() const { return fPath.empty(); }
    XoString GetFileName() const;
    /// What follows the name's last point.
    XoString GetExtension() const;
    /// The four-character file type; this platform keeps none, so 0.
    uint32_t GetFileType() const { return 0; }
    /// The folder as the path spells it; empty for a bare name.
    PWFile GetParent() const;
    /// The same file, named from the root without "." and ".." steps.
    PWFile Absolute() const;

    /// Whether both name one file, however they are spelled.
    bool operator==(const PWFile& other) const;

private:
    std::string fPath;
};

/// What tells one state of a file from another.
struct FileStamp {
    /// Nanoseconds since 1970.
    int64_t modified = 0;
    int64_t size = 0;

    bool operator==(const FileStamp&) const = default;
};

namespace FileUtils {

/// Whether a regular file of that name exists.
bool DoesFileExist(const PWFile& file);
/// Nothing when there is no such regular file.
std::optional<FileStamp> GetStamp(const PWFile& file);
bool DeleteFile(const PWFile& file);

void AppendPath(PWFile* folder, std::string_view name);
XoString PWFileToXoString(const PWFile& file);

/// The folder that holds the application's libraries and its "Resources".
PWFile GetAppFolder();
PWFile GetTempDir();

} // namespace FileUtils

/// A new empty file that only this user can open. It is deleted at the end of its scope.
class TemporaryFile {
public:
    /// The name begins with `stem`.
    explicit TemporaryFile(std::string_view stem, PWFile folder = FileUtils::GetTempDir());
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    /// Empty when the file could not be made.
    const PWFile& GetFile() const { return fFile; }

private:
    PWFile fFile;
};
