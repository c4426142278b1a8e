// The colour of an expression: CSS text in the root's mathcolor.
#pragma once

#include "sdk/math/MathValues.h"

namespace MathMarkup {

inline constexpr const char* kColorAttribute = "mathcolor";
inline constexpr double kColorLevels = 255;

/// Reads a colour's name, "#" and 3, 4, 6 or 8 digits, rgb() or rgba(). Opacity is dropped; all else is black.
MathColor ParseCSSColor(std::string_view text);

/// "#rrggbb" of three levels from 0 to 255, which are truncated and kept within that range.
std::string FormatColorLevels(const std::array<double, 3>& levels);

} // namespace MathMarkup
