#pragma once

#include "sdk/values/PWFile.h"

#include <optional>
#include <string>

/// Why a path cannot be opened as a file, in the user's words: what it names when that is no regular file, else
/// `notFound` or that the file cannot be read.
std::string DescribeUnreadable(const PWFile& file, std::string_view notFound = "File not found.");

/// Whether the path names a folder or a device, which are not opened as files: a device could be read without end.
bool IsFolderOrDevice(const PWFile& file);

/// Whether the path names a regular file or a pipe, which are read as a stream of lines.
bool IsFileOrPipe(const PWFile& file);

/// The descriptor of this process's standard output, or else of its standard error, when the path names the file, pipe
/// or device that it leads to, by whatever name; none for another file.
std::optional<int> StandardStreamOf(const PWFile& file);

/// The file's path from `folder` when it lies there or below, else the path as it is.
std::string NameFromFolder(const PWFile& file, const PWFile& folder);
