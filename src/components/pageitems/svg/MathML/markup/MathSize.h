// The font size of an expression: a length in the root's mathsize.
#pragma once

#include "sdk/math/MathValues.h"

#include <optional>

namespace MathMarkup {

inline constexpr const char* kSizeAttribute = "mathsize";
/// The size of an expression that names none, and so the points in an em.
inline constexpr double kDefaultFontSize = 10;
inline constexpr double kPointsPerInch = 72;

/// Splits off the leading digits and points. Every spelling of the point becomes "pt", and Q is converted to it.
SplitMathLength SplitLength(std::string_view text);
/// The same with the number read; it is 0 when there is none.
MathLength ParseLength(std::string_view text);

/// A length of an unknown unit counts as points. A pica is 12 of the points of which `pointsPerInch` make an inch.
double ConvertToPoints(const MathLength& length, double pointsPerInch);

/// A positive number with six significant digits, and never with an exponent, which would be taken for the unit.
std::string FormatSizeNumber(double number);

/// The MathML with its font size multiplied by `factor`. Nothing when it cannot be parsed, its size is no number, or
/// the new size would not be finite and positive.
std::optional<std::string> RescaleFontSize(std::string mathML, double factor);

} // namespace MathMarkup
