#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A folder that only this user can enter. It goes, with all that it holds, at the end of its scope.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    /// Whether the folder could be made.
    bool Exists() const { return !fPath.empty(); }
    /// The folder's absolute path.
    const std::string& Path() const { return fPath; }
    /// Writes a file into the folder and answers whether all of it arrived.
    bool Write(std::string_view name, std::string_view bytes) const;
    /// The bytes of a file in the folder, or nothing when it cannot be read.
    std::optional<std::string> Read(std::string_view name) const;

private:
    std::string fPath;
};
