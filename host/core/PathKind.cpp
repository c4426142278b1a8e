/*
 * Looks up what kind of thing a path names, to choose how it is opened or to word an error. The
 * lookups follow symbolic links and report failure in their answer instead of throwing.
 */
#include "host/core/PathKind.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string DescribeUnreadable(const PWFile& file, std::string_view notFound)
{
    std::error_code error;
    switch (fs::status(file.GetPath(), error).type()) {
    case fs::file_type::not_found:
        return std::string(notFound);
    case fs::file_type::regular:
        return "The file cannot be read.";
    case fs::file_type::directory:
        return "It is a folder, not a file.";
    case fs::file_type::block:
    case fs::file_type::character:
        return "It is a device, not a file.";
    case fs::file_type::socket:
        return "It is a socket, not a file.";
    default:
        // A failed lookup, such as one in a folder that may not be searched, ends here with
        // `error` set; a pipe ends here without it.
        return error ? "The path cannot be looked at." : "It is not a file.";
    }
}

// False for a path that does not exist, as is IsFileOrPipe, so neither is the opposite of the
// other.
bool IsFolderOrDevice(const PWFile& file)
{
    std::error_code error;
    const fs::file_status status = fs::status(file.GetPath(), error);
    // A pipe is read as a file.
    return fs::is_directory(status) || fs::is_block_file(status) || fs::is_character_file(status);
}

bool IsFileOrPipe(const PWFile& file)
{
    std::error_code error;
    const fs::file_status status = fs::status(file.GetPath(), error);
    return fs::is_regular_file(status) || fs::is_fifo(status);
}

std::optional<int> StandardStreamOf(const PWFile& file)
{
    struct stat named;
    if (stat(file.GetPath().c_str(), &named) != 0)
        return std::nullopt;
    // Device and inode are compared, so any name of the stream matches. When both streams lead to
    // one file, standard output is the answer.
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat open;
        if (fstat(stream, &open) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino)
            return stream;
    }
    return std::nullopt;
}

std::string NameFromFolder(const PWFile& file, const PWFile& folder)
{
    // With the slash, folder /a/b takes /a/b/c to c but leaves /a/bc/d whole. An empty folder
    // would give just a slash and match every absolute path, hence the test below.
    const std::string path = file.GetPath(), start = folder.GetPath() + "/";
    return !folder.IsEmpty() && path.starts_with(start) ? path.substr(start.size()) : path;
}
