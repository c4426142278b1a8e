/*
 * Splits a length into number and unit, converts it to points, and rescales the mathsize of an
 * expression. ParseLength builds on SplitLength, so both see the same units: the spellings of the
 * point and Q arrive as "pt", others as written. RescaleFontSize reads the root's attribute,
 * multiplies the number and writes it back with its unit.
 */
#include "components/pageitems/svg/MathML/markup/MathSize.h"

#include "components/pageitems/svg/MathML/markup/MarkupHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/core.h>

namespace MathMarkup {

namespace {

constexpr double kMillimetersPerInch = 25.4;
constexpr double kCentimetersPerInch = 2.54;
constexpr double kPointsPerPica = 12;
/// A Q is a quarter of a millimetre.
constexpr double kPointsPerQuarterInch = 18;

/// The point, as the application's languages abbreviate it.
constexpr std::string_view kPointSpellings[] = {
    "pt", "نقطة", "b.", "pkt.", "Pt", "στ", "pts", "נק'", "pkt", "пт", "点", "點",
};

// from_chars leaves `number` at 0 when it can read nothing, and does not depend on the locale. It
// stops at a second point, so "1.2.3" gives 1.2.
double LeadingNumber(std::string_view text)
{
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

} // namespace

SplitMathLength SplitLength(std::string_view text)
{
    // "12.5pt" splits into "12.5" and "pt". A sign is no digit, so "-3pt" has an empty number and
    // the unit "-3pt".
    const std::string_view number = text.substr(0, text.find_first_not_of("0123456789."));
    const std::string_view unit = text.substr(number.size());
    // 40Q are 10 mm: 40 * 18 / 25.4 gives about 28.35 points.
    if (unit == "Q")
        return {fmt::format("{}", LeadingNumber(number) * kPointsPerQuarterInch / kMillimetersPerInch), "pt"};
    const bool isPoint = std::count(std::begin(kPointSpellings), std::end(kPointSpellings), unit) != 0;
    return {std::string(number), std::string(isPoint ? "pt" : unit)};
}

MathLength ParseLength(std::string_view text)
{
    const SplitMathLength split = SplitLength(text);
    return {LeadingNumber(split.number), split.unit};
}

double ConvertToPoints(const MathLength& length, double pointsPerInch)
{
    if (length.unit == "cm")
        return length.value * kPointsPerInch / kCentimetersPerInch;
    if (length.unit == "mm")
        return length.value * kPointsPerInch / kMillimetersPerInch;
    // The other units take 72 points to the inch; the pica alone depends on `pointsPerInch`. With
    // 72.27, 1pc is 72 / 72.27 * 12, about 11.955 points.
    if (length.unit == "pc")
        return kPointsPerInch / pointsPerInch * length.value * kPointsPerPica;
    return length.unit == "em" ? length.value * kDefaultFontSize : length.value;
}

std::string FormatSizeNumber(double number)
{
    constexpr int kSignificantDigits = 6;
    const std::string shortest = fmt::format("{:.{}g}", number, kSignificantDigits);
    if (shortest.find('e') == std::string::npos)
        return shortest;
    // Reached for numbers that "g" writes with an exponent. For 0.00001234567 the logarithm rounds
    // down to -5, which gives 10 decimals and "0.0000123457". For 1234567 the result is -1, raised
    // to 0, and all digits are printed. The logarithm needs a positive number.
    const int decimals = kSignificantDigits - 1 - static_cast<int>(std::floor(std::log10(number)));
    return fmt::format("{:.{}f}", number, std::max(decimals, 0));
}

std::optional<std::string> RescaleFontSize(std::string mathML, double factor)
{
    const std::optional<std::string> given = GetRootAttribute(mathML, kSizeAttribute);
    if (!given)
        return std::nullopt;
    // Without a size, a factor of 1.5 gives "15.000000pt"; "12pt" gives "18pt" and "2em" gives
    // "3em". A size in Q comes back in points.
    const MathLength size = given->empty() ? MathLength{kDefaultFontSize, "pt"} : ParseLength(*given);
    const double scaled = size.value * factor;
    // Also catches a size without a readable number, which was parsed as 0.
    if (!std::isfinite(scaled) || scaled <= 0)
        return std::nullopt;
    const std::string number = given->empty() ? fmt::format("{:f}", scaled) : FormatSizeNumber(scaled);
    return SetRootAttribute(&mathML, kSizeAttribute, number + size.unit) ? std::optional(mathML) : std::nullopt;
}

} // namespace MathMarkup
