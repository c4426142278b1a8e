#pragma once

#include "host/graphics/Font.h"

/// PostScript that defines a Type 1 font of that name with the font's outlines and advances, whatever its own format
/// is. Hints are not carried over.
std::string MakeType1Program(const Font& font, std::string_view name, bool binary);
