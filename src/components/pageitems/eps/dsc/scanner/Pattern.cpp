/*
 * Matches the small pattern language that the scanner's rules are written in. A pattern is a row
 * of pieces, and MatchLength runs them one after another on a single Cursor, each going on where
 * the one before stopped. Most pieces wrap one of the Accept functions here, which take as much as
 * they can, so a later piece never gets back a character that an earlier one took. A function that
 * fails may leave the cursor moved, and whoever tries an alternative has to move it back.
 */
#include "components/pageitems/eps/dsc/scanner/Pattern.h"

#include <algorithm>

namespace dsc {
namespace {

constexpr auto IsAny = [](int) { return true; };
constexpr auto IsBlank = [](int c) { return c == ' ' || c == '\t'; };
constexpr auto IsDigit = [](int c) { return c >= '0' && c <= '9'; };
constexpr auto IsHexDigit = [](int c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
constexpr auto IsSign = [](int c) { return c == '+' || c == '-'; };
constexpr auto IsInLine = [](int c) { return c != '\n' && c != '\f' && c != '\r'; };
constexpr auto IsPrintable = [](int c) { return c > ' ' && c <= '~'; };
constexpr auto IsText = [](int c) { return c == '\t' || !IsControl(c); };
constexpr auto IsParenthesis = [](int c) { return c == '(' || c == ')'; };

bool AcceptSignedInteger(Cursor& in)
{
    // A sign without digits fails but stays taken. AcceptReal relies on that to read "-.5".
    in.AcceptOne(IsSign);
    return in.AcceptRun(IsDigit);
}

bool AcceptSpace(Cursor& in)
{
    // `end` is the place behind the last blanks that surely belong to the space. In " \n%%+ x" the
    // match runs up to the "x"; in " \nx" the break is given back, so that a rule for line breaks
    // can still see it.
    size_t end = 0;
    do {
        in.AcceptRun(IsBlank);
        end = in.Position();
    } while (in.AcceptLineBreak() && in.Accept("%%+"));
    in.MoveTo(end);
    return true;
}

bool AcceptColon(Cursor& in)
{
    in.Accept(":");
    return AcceptSpace(in);
}

bool AcceptReal(Cursor& in)
{
    // Success means only that something was taken, so "5.", ".5" and even a lone "-" pass; the
    // last decodes to 0. An "E" without an integer behind it is given back: "1Em" matches as "1".
    const size_t start = in.Position();
    AcceptSignedInteger(in);
    in.Accept(".");
    in.AcceptRun(IsDigit);
    const size_t mantissaEnd = in.Position();
    const bool hasExponent = (in.Accept("E") || in.Accept("e")) && AcceptSignedInteger(in);
    if (!hasExponent)
        in.MoveTo(mantissaEnd);
    return in.Position() > start;
}

bool AcceptRest(Cursor& in)
{
    return in.AcceptRun(IsInLine);
}

bool AcceptLine(Cursor& in)
{
    in.AcceptRun(IsBlank);
    return AcceptRest(in);
}

/// A PostScript string within one line, from its "(" to the ")" that balances it. A backslash takes the next character
/// with it, so that an escaped parenthesis counts for nothing.
bool AcceptString(Cursor& in)
{
    if (!in.Accept("("))
        return false;
    for (int depth = 1; depth > 0;) {
        if (in.Peek() == Cursor::kEnd || !IsText(in.Peek()))
            return false;
        const char character = in.Take();
        // The escaped character must be on the same line, so a backslash before a line break fails
        // the string.
        if (character == '\\' && !in.AcceptOne(IsText))
            return false;
        depth += (character == '(') - (character == ')');
    }
    return true;
}

/// A string, or else what `otherwise` takes.
template <class Alternative>
bool AcceptStringOr(Cursor& in, Alternative otherwise)
{
    // AcceptString may fail far into the text, so the alternative has to start again from here.
    const size_t start = in.Position();
    if (AcceptString(in))
        return true;
    in.MoveTo(start);
    return otherwise(in);
}

bool AcceptToken(Cursor& in)
{
    // A string that its line does not close is taken as far as it is printable.
    return AcceptStringOr(in, [](Cursor& rest) { return rest.AcceptRun(IsPrintable); });
}

bool AcceptName(Cursor& in)
{
    // With parentheses shut out, "Blue(x" gives "Blue", and an unclosed "(Blue" gives no name at
    // all, where AcceptToken would take it whole.
    return AcceptStringOr(
        in, [](Cursor& rest) { return rest.AcceptRun([](int c) { return IsPrintable(c) && !IsParenthesis(c); }); });
}

bool AcceptHexDigits(Cursor& in)
{
    in.AcceptRun(IsBlank);
    return in.AcceptRun(IsHexDigit);
}

template <bool (*Accept)(Cursor&)>
bool Required(Cursor& in, std::string_view)
{
    // The function is a template argument, so that each piece can hold a plain function pointer
    // without captures.
    return Accept(in);
}

template <bool (*Accept)(Cursor&)>
bool IfPresent(Cursor& in, std::string_view)
{
    Accept(in);
    return true;
}

} // namespace

bool Cursor::Accept(std::string_view literal)
{
    // Peek is asked only as long as the literal agrees, so SawEnd is set when the text breaks off
    // within a possible match, but not when it already differs.
    const size_t start = fPosition;
    for (const char expected : literal) {
        if (Peek() != expected) {
            fPosition = start;
            return false;
        }
        ++fPosition;
    }
    return true;
}

bool Cursor::AcceptLineBreak()
{
    const int first = Peek();
    if (first != '\n' && first != '\r')
        return false;
    ++fPosition;
    // A CR at the end of the text makes Accept look beyond it. SawEnd then tells that an LF could
    // still follow and belong to the same break.
    Accept(first == '\n' ? "\r" : "\n");
    return true;
}

Piece::Piece(const char* text) : Piece([](Cursor& in, std::string_view wanted) { return in.Accept(wanted); }, text) {}

size_t MatchLength(const Pattern& pattern, Cursor& in)
{
    // MoveTo leaves SawEnd as it is, so a cursor that is used for several patterns remembers
    // whether any of them ran into the end. A pattern that matches without taking anything, as
    // kSpace can, also returns 0 and so counts as no match.
    in.MoveTo(0);
    const auto matches = [&in](const Piece& piece) { return piece.match(in, piece.literal); };
    return std::all_of(pattern.begin(), pattern.end(), matches) ? in.Position() : 0;
}

Piece Optional(std::string_view literal)
{
    const auto match = [](Cursor& in, std::string_view wanted) {
        in.Accept(wanted);
        return true;
    };
    return Piece(match, literal);
}

Piece Word(std::string_view word)
{
    const auto match = [](Cursor& in, std::string_view wanted) {
        // Only the first letter may change case: "cyan" matches "cyan" and "Cyan" but not "CYAN".
        // The word must not be empty and must start with a lower-case letter.
        const auto isInitial = [initial = wanted.front()](int c) { return c == initial || c == initial - 'a' + 'A'; };
        return in.AcceptOne(isInitial) && in.Accept(wanted.substr(1));
    };
    return Piece(match, word);
}

// Constant initialization makes these pieces usable from the initializers of other source files,
// whatever order those run in.
constinit const Piece kLineBreak([](Cursor& in, std::string_view) { return in.AcceptLineBreak(); });
constinit const Piece kSpace(Required<AcceptSpace>);
constinit const Piece kColon(Required<AcceptColon>);
constinit const Piece kReal(Required<AcceptReal>);
constinit const Piece kOptionalReal(IfPresent<AcceptReal>);
constinit const Piece kInteger([](Cursor& in, std::string_view) { return in.AcceptRun(IsDigit); });
constinit const Piece kSignedInteger(Required<AcceptSignedInteger>);
constinit const Piece kLine(Required<AcceptLine>);
constinit const Piece kRest(Required<AcceptRest>);
constinit const Piece kOptionalRest(IfPresent<AcceptRest>);
constinit const Piece kToken(Required<AcceptToken>);
constinit const Piece kName(Required<AcceptName>);
constinit const Piece kHexDigits(Required<AcceptHexDigits>);
constinit const Piece kAnyCharacter([](Cursor& in, std::string_view) { return in.AcceptOne(IsAny); });

} // namespace dsc
