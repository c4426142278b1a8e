#pragma once

#include "sdk/values/Geometry.h"

#include <cstdint>
#include <map>
#include <string>

/// Stands where there is no rectangle.
inline constexpr XoRect kEmptyRect;

/// The boxes of an expression's elements in points, by the value of their id attribute.
using MathElementRects = std::map<std::string, XoRect>;

/// An expression as the panel's web view has typeset it. All texts of the math services are UTF-8.
struct MathRendering {
    /// The MathML, in which every element has an id.
    std::string linkedMathML;
    std::string svg;
    XoRect bounds;
    MathElementRects elements;
};

/// A symbol or a template of the panel, typeset for a light and for a dark theme. The bounds begin at (0, 0).
struct MathSymbolPreview {
    std::string mathML = "<mo>+</mo>";
    int32_t index = -1;
    std::string svg;
    XoRect bounds;
    std::string darkSVG;
    XoRect darkBounds;
};

/// The rectangle with its top left at (0, 0).
inline XoRect AtOrigin(const XoRect& rect)
{
    return {0, 0, rect.Width(), rect.Height()};
}
