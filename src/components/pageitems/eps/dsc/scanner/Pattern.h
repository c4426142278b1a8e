#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace dsc {

constexpr bool IsControl(int character)
{
    return character < ' ' || character == 0x7F;
}

/// A position in the text that is being matched.
class Cursor {
public:
    static constexpr int kEnd = -1;

    explicit Cursor(std::string_view text) : fText(text) {}

    size_t Position() const { return fPosition; }
    void MoveTo(size_t position) { fPosition = position; }
    /// Whether anything looked beyond the text, so that more of it could have given another match.
    bool SawEnd() const { return fSawEnd; }

    /// The next character, or `kEnd`.
    int Peek()
    {
        if (fPosition < fText.size())
            return static_cast<uint8_t>(fText[fPosition]);
        fSawEnd = true;
        return kEnd;
    }
    /// Moves past the character that `Peek` has shown.
    char Take() { return fText[fPosition++]; }

    /// Moves past the literal if it comes next.
    bool Accept(std::string_view literal);
    /// Moves past LF, CR, CR LF or LF CR if one comes next.
    bool AcceptLineBreak();
    /// Moves past the next character if it is of the class.
    template <class Class>
    bool AcceptOne(Class isMember)
    {
        const int next = Peek();
        const bool accepted = next != kEnd && isMember(next);
        fPosition += accepted;
        return accepted;
    }
    /// Moves past a run of characters of the class; false when it is empty.
    template <class Class>
    bool AcceptRun(Class isMember)
    {
        const size_t start = fPosition;
        while (AcceptOne(isMember)) {
        }
        return fPosition > start;
    }

private:
    std::string_view fText;
    size_t fPosition = 0;
    bool fSawEnd = false;
};

/// One step of a pattern: a literal, or one of the classes below. It takes all that it can and gives nothing back.
struct Piece {
    using Matcher = bool (*)(Cursor&, std::string_view literal);

    Piece(const char* text);
    constexpr explicit Piece(Matcher matcher, std::string_view text = {}) : match(matcher), literal(text) {}

    Matcher match;
    std::string_view literal;
};

using Pattern = std::vector<Piece>;

/// The length of the pattern's match at the start of the cursor's text, 0 when there is none.
size_t MatchLength(const Pattern& pattern, Cursor& in);

/// The literal, or nothing.
Piece Optional(std::string_view literal);
/// A word, given in lower case, that may also be written with a capital.
Piece Word(std::string_view word);

extern const Piece kLineBreak;
/// Blanks and "%%+" continuations, or nothing.
extern const Piece kSpace;
/// What parts a keyword from its value: an optional colon, then `kSpace`.
extern const Piece kColon;
/// A real number, of which any part may be missing.
extern const Piece kReal;
extern const Piece kOptionalReal;
extern const Piece kInteger;
extern const Piece kSignedInteger;
/// The rest of a line that holds more than blanks.
extern const Piece kLine;
/// The rest of a line that holds anything.
extern const Piece kRest;
extern const Piece kOptionalRest;
/// One PostScript string, or else a run of printable characters.
extern const Piece kToken;
/// One PostScript string, or else a run of printable characters without parentheses.
extern const Piece kName;
/// Optional blanks, then hexadecimal digits.
extern const Piece kHexDigits;
extern const Piece kAnyCharacter;

} // namespace dsc
