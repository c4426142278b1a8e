// tests/support holds what the tests share: scratch files, outside programs, pictures and a running host.
#pragma once

#include <string>
#include <string_view>

/// A private folder that goes, with all that it holds, at the end of its scope.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::string& Path() const { return fPath; }
    std::string Path(std::string_view name) const { return fPath + "/" + std::string(name); }
    /// Writes a file, with any folders on its way, and answers its path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::string fPath;
};

/// A file's bytes; none when it cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

/// The path of something in the build folder, such as "lib/libpageitems.so".
std::string BuiltFile(std::string_view name);
