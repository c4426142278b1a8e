/*
 * Turns the raw text of a matched value into a string or a number. DecodeDSCValue picks between a
 * PostScript string, walked with a Cursor while its parentheses are counted, and a bare value, cut
 * at its first control character. Numbers go through std::from_chars, which ignores the locale;
 * text that holds no number gives 0 rather than an error.
 */
#include "components/pageitems/eps/dsc/scanner/DSCValue.h"

#include "components/pageitems/eps/dsc/scanner/Pattern.h"
#include "sdk/support/CheckedMath.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool IsOctal(int character)
{
    return character >= '0' && character <= '7';
}

char DecodeOctal(dsc::Cursor& in)
{
    constexpr int kMaxDigits = 3;
    int code = 0;
    for (int digits = 0; digits < kMaxDigits && IsOctal(in.Peek()); ++digits)
        code = code * 8 + (in.Take() - '0');
    // Three digits reach 0777, or 511; the cast keeps the low eight bits, so "\777" gives the byte
    // 0xFF.
    return static_cast<char>(code);
}

void AppendEscaped(dsc::Cursor& in, std::string& value)
{
    // A backslash before a line break joins the two lines and adds nothing. A character that is no
    // known escape, such as "(", stands for itself.
    constexpr std::string_view kLetters = "bfnrt";
    constexpr std::string_view kControls = "\b\f\n\r\t";
    if (in.Peek() == dsc::Cursor::kEnd || in.AcceptLineBreak())
        return;
    if (IsOctal(in.Peek())) {
        value += DecodeOctal(in);
        return;
    }
    const char character = in.Take();
    const size_t letter = kLetters.find(character);
    value += letter == kLetters.npos ? character : kControls[letter];
}

std::string DecodeString(std::string_view afterParenthesis)
{
    std::string value;
    dsc::Cursor in(afterParenthesis);
    for (int depth = 1; in.Peek() != dsc::Cursor::kEnd;) {
        const char character = in.Take();
        // An escaped parenthesis never gets here, because AppendEscaped has taken it together with
        // its backslash.
        depth += (character == '(') - (character == ')');
        if (depth == 0)
            break;
        if (character == '\\')
            AppendEscaped(in, value);
        else
            value += character;
    }
    return value;
}

} // namespace

std::string DecodeDSCValue(std::string_view text)
{
    // Text that is all white space gives npos, which must be cut down to the size before
    // remove_prefix.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\f\r"), text.size()));
    if (text.starts_with('('))
        return DecodeString(text.substr(1));
    return {text.begin(), std::find_if(text.begin(), text.end(), [](uint8_t byte) { return dsc::IsControl(byte); })};
}

double DecodeDSCNumber(std::string_view text)
{
    // from_chars takes a leading minus but no plus.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc::result_out_of_range)
        return value;
    // from_chars leaves `value` unset for both too large and too small: "1e-999" becomes 0 and
    // "-1e999" minus infinity. The search starts at 1 to pass over the number's own sign.
    const bool hasNegativeExponent = text.find('-', 1) != text.npos;
    return std::copysign(hasNegativeExponent ? 0 : HUGE_VAL, text.starts_with('-') ? -1 : 1);
}

uint16_t Low16Bits(double value)
{
    // Higher bits are dropped: 65537 becomes 1 and -1 becomes 65535.
    return static_cast<uint16_t>(SaturatingCast<int64_t>(value));
}
