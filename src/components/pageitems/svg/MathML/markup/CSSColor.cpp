/*
 * Turns CSS colour text into components from a share of 255 levels, and levels back into
 * hexadecimal text. Parsing lowers the case, then tries names, hexadecimal digits and the rgb
 * functions in that order. Names resolve to hexadecimal text and share its path. Text that fits
 * none of these forms gives black and no error, so a caller cannot tell it from real black.
 */
#include "components/pageitems/svg/MathML/markup/CSSColor.h"

#include "components/pageitems/svg/MathML/markup/CSSColorNames.h"
#include "sdk/support/CheckedMath.h"

#include <algorithm>
#include <charconv>
#include <fmt/core.h>

namespace MathMarkup {

namespace {

constexpr MathColor kBlack{};

double Component(int32_t level)
{
    // The division is in single precision: level 51 gives the float nearest to 0.2, which differs
    // from the double 0.2 in an exact comparison.
    return static_cast<float>(level) / static_cast<float>(kColorLevels);
}

std::string LowerCased(std::string_view text)
{
    std::string lower(text);
    // Changes only the ASCII letters, so the result does not depend on the locale and other UTF-8
    // bytes stay whole.
    for (char& letter : lower)
        if (letter >= 'A' && letter <= 'Z')
            letter += 'a' - 'A';
    return lower;
}

/// The level that the leading hexadecimal digits give; 0 without any.
uint8_t HexLevel(std::string_view pair)
{
    // Stays 0 when from_chars finds no digit, and two hexadecimal digits cannot exceed 255, so the
    // type does not overflow.
    uint8_t level = 0;
    std::from_chars(pair.data(), pair.data() + pair.size(), level, 16);
    return level;
}

MathColor HexColourToComponents(std::string_view text)
{
    // Drops the first character, so the text must not be empty.
    const std::string_view digits = text.substr(1);
    const bool isShort = digits.size() == 3 || digits.size() == 4;
    if (!isShort && digits.size() != 6 && digits.size() != 8)
        return kBlack;
    MathColor color;
    // In the short form each digit is doubled: "#1af" reads as 11, aa and ff, which is 17, 170 and
    // 255. The doubled string is a temporary that lasts only to the end of this statement, so it
    // must be read here.
    for (size_t index = 0; index < color.size(); ++index)
        color[index] = Component(HexLevel(isShort ? std::string(2, digits[index]) : digits.substr(2 * index, 2)));
    return color;
}

/// The number that `text` begins with; nothing when there is none, or it does not fit.
std::optional<int32_t> LeadingInteger(std::string_view text)
{
    // from_chars does not accept a plus sign, so one is removed. "+-5" keeps its plus and fails,
    // instead of being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    int32_t number = 0;
    const bool read = std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc();
    return read ? std::optional(number) : std::nullopt;
}

MathColor ParseColourNumbers(std::string text)
{
    // With blanks and brackets gone, "(255, 0, 51)" becomes "255,0,51", and the loop below reads
    // it as 1, 0 and 0.2.
    std::erase_if(text, [](char byte) { return std::string_view(" \t\n\v\f\r()").find(byte) != std::string::npos; });
    MathColor color;
    size_t end = 0;
    for (double& component : color) {
        // Skips a run of commas as if it were one. When the text is used up the search gives npos,
        // and the limit to the text's size keeps substr from throwing; the empty rest then has no
        // number, so "rgb(1,2)" is black.
        const size_t start = std::min(text.find_first_not_of(',', end), text.size());
        end = text.find(',', start);
        const std::optional<int32_t> level = LeadingInteger(std::string_view(text).substr(start));
        if (!level)
            return kBlack;
        component = Component(*level);
    }
    return color;
}

} // namespace

MathColor ParseCSSColor(std::string_view text)
{
    const std::string lower = LowerCased(text);
    // Names come before the length test, since "red" has only three letters.
    if (const char* value = FindCSSColorName(lower))
        return HexColourToComponents(value);
    if (lower.size() < 4)
        return kBlack;
    if (lower.front() == '#')
        return HexColourToComponents(lower);
    // "rgba" must come first because it contains "rgb"; cutting off three letters would leave an
    // "a" in front of the first number and give black.
    for (const std::string_view function : {"rgba", "rgb"})
        if (lower.find(function) != std::string::npos)
            return ParseColourNumbers(lower.substr(function.size()));
    return kBlack;
}

std::string FormatColorLevels(const std::array<double, 3>& levels)
{
    std::string text = "#";
    // Takes levels, not the components that ParseCSSColor returns, which need multiplying by
    // kColorLevels first. Levels 255, 127.9 and 0 give "#ff7f00".
    for (const double level : levels)
        text += fmt::format("{:02x}", SaturatingCast<uint8_t>(level));
    return text;
}

} // namespace MathMarkup
