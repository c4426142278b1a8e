/*
 * Manages scratch folders, moves whole files between disk and strings, and finds build products
 * from the place of the running executable.
 */
#include "tests/support/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() : fPath(fs::temp_directory_path() / "pagewell-test-XXXXXX")
{
    // mkdtemp writes the unique name over the X's inside fPath itself.
    if (!mkdtemp(fPath.data()))
        throw std::runtime_error("cannot make " + fPath);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    fs::remove_all(fPath, ignored);
}

std::string ScratchFolder::Write(std::string_view name, std::string_view bytes) const
{
    const fs::path path = Path(name);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string ReadFile(const std::string& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

bool FileExists(const std::string& path)
{
    return fs::exists(path);
}

std::string BuiltFile(std::string_view name)
{
    // Goes up two levels: from /b/bin/tests to /b, so "lib/x.so" gives /b/lib/x.so.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / name;
}
