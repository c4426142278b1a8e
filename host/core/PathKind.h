#pragma once

#include "sdk/values/PWFile.h"

#include <string>

/// Why a path cannot be opened as a file, in the user's words: what it names when that is no regular file, else
/// `notFound` or that the file cannot be read.
std::string DescribeUnreadable(const PWFile& file, std::string_view notFound = "File not found.");

/// Whether the path names a folder or a device, which are not opened as files: a device could be read without end.
bool IsFolderOrDevice(const PWFile& file);

/// Whether the path names a regular file or a pipe, which are read as a stream of lines.
bool IsFileOrPipe(const PWFile& file);

/// Whether the path names the file, pipe or device that is this process's standard output, by whatever name.
bool IsStandardOutput(const PWFile& file);

/// The file's path from `folder` when it lies there or below, else the path as it is.
std::string NameFromFolder(const PWFile& file, const PWFile& folder);
