/*
 * Makes a uniquely named folder for the life of an object and reads and writes whole files in it.
 * An empty path marks a folder that could not be made.
 */
#include "host/core/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder()
{
    std::error_code error;
    const fs::path parent = fs::temp_directory_path(error);
    // The call to absolute sets the error anew, so the test below judges this step and not the
    // fallback to /tmp.
    std::string path = fs::absolute((error ? "/tmp" : parent) / "pagewell-XXXXXX", error);
    // Replaces the X characters in place, so path then holds the real name.
    if (!error && mkdtemp(path.data()))
        fPath = std::move(path);
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    if (Exists())
        fs::remove_all(fPath, ignored);
}

bool TemporaryFolder::Write(std::string_view name, std::string_view bytes) const
{
    if (!Exists())
        return false;
    std::ofstream file(fs::path(fPath) / name, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so a full disk shows in the answer.
    file.close();
    return file.good();
}

std::optional<std::string> TemporaryFolder::Read(std::string_view name) const
{
    const fs::path path = fs::path(fPath) / name;
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    if (!Exists() || error)
        return std::nullopt;
    std::string bytes(size, '\0');
    // Fails if the file has become shorter than the size just read. An empty file gives an empty
    // string, not nothing.
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}
