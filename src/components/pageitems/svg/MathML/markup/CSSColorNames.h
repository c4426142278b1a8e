#pragma once

#include <string_view>

/// "#rrggbb" for a lower-case name of the CSS Color Module Level 4; null for any other.
const char* FindCSSColorName(std::string_view name);
