#pragma once

#include "host/core/ResultCache.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct FontFile {
    std::string path;
    int32_t faceIndex = 0;
};

/// Where the outline font of that PostScript name, or the free equivalent of a standard font, is installed. The first
/// call starts fontconfig.
std::optional<FontFile> LocateFont(std::string_view name);

/// Adds to the key what decides which fonts a child program finds: fontconfig's settings and the files in the folders
/// that it reads fonts from, as they are now.
void AddInstalledFonts(ResultKey& key);
