#pragma once

#include "opiengine/OpiText.h"

#include <optional>
#include <span>

/// Cuts off the first of the NUL-separated `suffixes` with which `name` ends, and answers whether there was one.
bool OpiStripProxySuffix(std::span<const char> suffixes, std::string_view& name);

/// The character between the folders of a path, judged by its form: a slash, a backslash or a colon.
char OpiPathSeparator(std::string_view path);

/// The path of the file `name` in the folder of `base`; nothing when it is too long or names no file. Any folders in
/// `name` are dropped, so that a file cannot name another outside its own folder.
std::optional<OpiPath> OpiSiblingPath(std::string_view base, std::string_view name);
