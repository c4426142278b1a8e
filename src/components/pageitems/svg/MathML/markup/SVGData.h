// The two JSON forms of a typeset expression: an object of "svg_str", "width" and "height".
#pragma once

#include "sdk/values/Geometry.h"

#include <optional>
#include <string>

struct SVGData {
    std::string svg;
    /// In points, from (0, 0).
    XoRect bounds;

    /// Reads what the MathJax script writes, whose sizes are texts in ex; it ends at the first zero byte. Both readers
    /// answer nothing when a member is missing, or a size is not a finite number from 0 up.
    static std::optional<SVGData> FromMathJax(const std::string& json);
    /// Reads and writes the form of scripts, whose sizes are numbers of points.
    static std::optional<SVGData> FromJSON(const std::string& json);
    std::string ToJSON() const;
};
