#include "host/core/PathKind.h"

#include <filesystem>

std::string DescribeUnreadable(const PWFile& file, std::string_view notFound)
{
    std::error_code error;
    switch (std::filesystem::status(file.GetPath(), error).type()) {
    case std::filesystem::file_type::not_found:
        return std::string(notFound);
    case std::filesystem::file_type::regular:
        return "The file cannot be read.";
    case std::filesystem::file_type::directory:
        return "It is a folder, not a file.";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "It is a device, not a file.";
    case std::filesystem::file_type::socket:
        return "It is a socket, not a file.";
    default:
        return error ? "The path cannot be looked at." : "It is not a file.";
    }
}

bool IsFolderOrDevice(const PWFile& file)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file.GetPath(), error);
    // A pipe is read as a file.
    return std::filesystem::is_directory(status) || std::filesystem::is_block_file(status) ||
           std::filesystem::is_character_file(status);
}
