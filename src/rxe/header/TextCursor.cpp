/*
 * Reads tokens from comment text, front to back, with a position that never moves back or past the
 * end. All movement goes through Consume. Running out of text is no error: reads then give empty
 * text or 0, so callers test the result or AtEnd. ReadPSString builds a string of its own, because
 * escapes change the characters; the other text reads return views into the caller's text.
 */
#include "rxe/header/TextCursor.h"

#include <algorithm>
#include <utility>

namespace RXE {

std::string_view TextCursor::Consume(size_t count)
{
    // The count is cut to what is left, so npos means the whole rest; the searches below rely on
    // this when they find nothing.
    const std::string_view consumed = Rest().substr(0, count);
    fPosition += consumed.size();
    return consumed;
}

void TextCursor::Skip(size_t count)
{
    Consume(count);
}

void TextCursor::SkipBlanks()
{
    Skip(Rest().find_first_not_of(" \t"));
}

void TextCursor::NextLine()
{
    ReadUntil({}, fText.size());
    // Takes the whole run of line ends, so CR, LF and CRLF all work.
    Skip(Rest().find_first_not_of("\r\n"));
}

bool TextCursor::Take(std::string_view expected)
{
    if (!Rest().starts_with(expected))
        return false;
    Skip(expected.size());
    return true;
}

bool TextCursor::TakeAfterBlanks(std::string_view expected)
{
    SkipBlanks();
    return Take(expected);
}

std::string_view TextCursor::ReadUntil(std::string_view stops, size_t maxLength)
{
    const std::string_view text = Rest().substr(0, maxLength);
    const auto stop = std::find_if(text.begin(), text.end(), [stops](char character) {
        return IsLineEnd(character) || stops.find(character) != stops.npos;
    });
    return Consume(stop - text.begin());
}

std::string_view TextCursor::ReadKeyword(std::string_view prefix)
{
    if (!Take(prefix))
        return {};
    const std::string_view keyword = ReadUntil(":");
    Take(":");
    return keyword;
}

std::string_view TextCursor::ReadWord()
{
    SkipBlanks();
    return ReadUntil(" ");
}

std::string_view TextCursor::ReadRestOfLine(size_t maxLength)
{
    SkipBlanks();
    return ReadUntil({}, maxLength);
}

std::string TextCursor::ReadPSString()
{
    std::string text;
    // Counts nested pairs: in "a(b)c)" the first closing parenthesis lowers it from 1 to 0 and is
    // kept, the second finds 0 and ends the string.
    int depth = 0;
    while (!AtEnd() && !IsLineEnd(Rest().front())) {
        const char character = Consume(1).front();
        if (character == '(')
            ++depth;
        else if (character == ')' && depth-- == 0)
            break;
        // ReadEscape consumes what follows the backslash, so an escaped parenthesis does not reach
        // the count.
        text += character == '\\' ? ReadEscape() : character;
    }
    return std::string(UpToZero(text).substr(0, kMaxTokenLength));
}

char TextCursor::ReadEscape()
{
    constexpr std::string_view kLetters = "bfnrt";
    constexpr std::string_view kControls = "\b\f\n\r\t";
    constexpr size_t kMaxOctalDigits = 3;

    const std::string_view octal =
        Consume(std::min(Rest().substr(0, kMaxOctalDigits).find_first_not_of("01234567"), kMaxOctalDigits));
    if (octal.empty() && !AtEnd()) {
        const char character = Consume(1).front();
        const size_t letter = kLetters.find(character);
        return letter == kLetters.npos ? character : kControls[letter];
    }
    // The octal digits 101 give 1, then 8, then 65.
    int value = 0;
    for (const char digit : octal)
        value = value * 8 + (digit - '0');
    return static_cast<char>(value);
}

TextCursor::Numeral TextCursor::ReadNumeral()
{
    const bool isNegative = TakeAfterBlanks("-");
    if (!isNegative)
        Take("+");
    const std::string_view text = Consume(Rest().find_first_not_of("0123456789."));
    // Splits at the last point: "1.2.5" gives "1.2" and "5", which ParseNumber reads as 125 / 10 =
    // 12.5 and ParseUnsigned as 12.
    const size_t point = text.rfind('.');
    return {isNegative, text.substr(0, point), point == text.npos ? std::string_view() : text.substr(point + 1)};
}

float TextCursor::ParseNumber()
{
    const Numeral numeral = ReadNumeral();
    float value = 0;
    for (const std::string_view digits : {numeral.whole, numeral.fraction})
        for (const char digit : digits)
            if (digit != '.')
                value = value * 10 + static_cast<float>(digit - '0');
    for (size_t place = 0; place < numeral.fraction.size(); ++place)
        value /= 10;
    return numeral.isNegative ? -value : value;
}

std::optional<uint32_t> TextCursor::ParseUnsigned()
{
    const Numeral numeral = ReadNumeral();
    uint64_t value = 0;
    for (const char digit : numeral.whole) {
        if (digit != '.')
            value = value * 10 + (digit - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the numeral
        // is.
        if (!std::in_range<uint32_t>(value))
            return std::nullopt;
    }
    // A negative number that truncates to 0, such as -0.5, is accepted.
    if (numeral.isNegative && value != 0)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

} // namespace RXE
