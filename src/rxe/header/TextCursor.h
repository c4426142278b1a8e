#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RXE {

/// The longest name, word or string that is kept.
inline constexpr size_t kMaxTokenLength = 255;

constexpr bool IsLineEnd(char character)
{
    return character == '\r' || character == '\n';
}

/// Bytes taken as text, which ends at its first zero.
constexpr std::string_view UpToZero(std::string_view bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

/// Walks the comment lines of a text that the caller keeps alive. Blanks are spaces and tabs.
class TextCursor {
public:
    explicit TextCursor(std::string_view bytes) : fText(UpToZero(bytes)) {}

    size_t Position() const { return fPosition; }
    bool AtEnd() const { return fPosition == fText.size(); }

    /// Moves on by `count` characters, or to the end.
    void Skip(size_t count);
    /// Moves over any blanks.
    void SkipBlanks();
    /// Moves to the next line that is not empty.
    void NextLine();
    /// Moves over `expected` when it comes next.
    bool Take(std::string_view expected);
    /// Moves over blanks, and then over `expected` when it comes next.
    bool TakeAfterBlanks(std::string_view expected);

    /// The text up to one of the `stops` or the line's end, at which the cursor stays.
    std::string_view ReadUntil(std::string_view stops, size_t maxLength = kMaxTokenLength);
    /// The keyword behind the `prefix`, whose colon is consumed; empty when the prefix does not come next.
    std::string_view ReadKeyword(std::string_view prefix);
    /// After blanks, the text up to a space or the line's end.
    std::string_view ReadWord();
    /// After blanks, the rest of the line.
    std::string_view ReadRestOfLine(size_t maxLength = kMaxTokenLength);
    /// The PostScript string whose opening parenthesis has been consumed.
    std::string ReadPSString();
    /// After blanks, a decimal number without an exponent; 0 when there is none.
    float ParseNumber();
    /// The same, truncated toward zero and exact; nothing when it is negative or too large.
    std::optional<uint32_t> ParseUnsigned();

private:
    struct Numeral {
        bool isNegative = false;
        /// What stands before the last point, earlier points included, and what stands behind it.
        std::string_view whole;
        std::string_view fraction;
    };

    std::string_view Rest() const { return fText.substr(fPosition); }
    std::string_view Consume(size_t count);
    Numeral ReadNumeral();
    char ReadEscape();

    std::string_view fText;
    size_t fPosition = 0;
};

} // namespace RXE
