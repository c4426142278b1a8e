/*
 * Cuts comment text into lines, tokens, numbers and strings. The scanners answer views into the
 * caller's buffer and copy nothing, so that buffer must outlive them; the decoders answer strings
 * of their own. A routine that takes its text by reference moves the caller's view past what it
 * has read, while one that takes it by value leaves that view alone. The two plate-file parsers at
 * the end chain these pieces, each step working on what the last one left.
 */
#include "opiengine/OpiCommentText.h"

#include <charconv>
#include <cmath>
#include <fmt/core.h>
#include <limits>

namespace {

template <class Predicate>
std::string_view SkipWhile(std::string_view text, Predicate skips)
{
    while (!text.empty() && skips(text[0]))
        text.remove_prefix(1);
    return text;
}

// Finds the first byte that ends the run and cuts the text there: for "ab cd" up to whitespace,
// the remainder " cd" has 3 bytes, and dropping them leaves "ab". Without such a byte the whole
// text stays.
template <class Predicate>
std::string_view UpTo(std::string_view text, Predicate ends)
{
    text.remove_suffix(SkipWhile(text, [&](char c) { return !ends(c); }).size());
    return text;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    // `from_chars` accepts neither leading whitespace nor a plus sign, so both are dropped first.
    // It stops at the first byte that does not fit, so "12pt" gives 12; a number out of range for
    // the type gives none.
    text = OpiSkipWhitespace(text);
    OpiTakePrefix(text, "+");
    Number number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc())
        return std::nullopt;
    return number;
}

/// Takes what follows a backslash, which is at least one byte, and answers the byte that it stands for.
char TakeEscape(std::string_view& text)
{
    constexpr size_t kOctalDigits = 3;
    const char* digitsEnd = text.data() + std::min(text.size(), kOctalDigits);
    uint8_t byte = 0;
    const std::from_chars_result octal = std::from_chars(text.data(), digitsEnd, byte, 8);
    // An octal code needs three digits and a value of at most 377: "\101" gives "A". With fewer
    // digits, or with "\400", which overflows the byte, the first digit stands for itself and the
    // others stay in the text.
    if (octal.ec == std::errc() && octal.ptr == text.data() + kOctalDigits) {
        text.remove_prefix(kOctalDigits);
        return static_cast<char>(byte);
    }
    const char c = text[0];
    text.remove_prefix(1);
    // Letter and control character are matched by position, so the two strings must keep the same
    // order. Any other byte, such as a parenthesis or a backslash, stands for itself.
    const size_t control = std::string_view("bfnrt").find(c);
    return control == std::string_view::npos ? c : "\b\f\n\r\t"[control];
}

/// Takes one line end: a carriage return or a line feed, and the other of the two if it comes next.
bool TakeLineBreak(std::string_view& text)
{
    if (text.empty() || !OpiIsLineEnd(text[0]))
        return false;
    const bool pairs = text.size() > 1 && OpiIsLineEnd(text[1]) && text[1] != text[0];
    text.remove_prefix(pairs ? 2 : 1);
    return true;
}

std::string Escaped(char c)
{
    // Where `char` is signed, a byte above 127 would be negative without this cast. The code is
    // padded to three digits, as `TakeEscape` needs: a carriage return becomes "\015".
    const auto byte = static_cast<uint8_t>(c);
    if (byte < ' ' || byte > '~')
        return fmt::format("\\{:03o}", byte);
    return c == '(' || c == ')' || c == '\\' ? std::string{'\\', c} : std::string{c};
}

} // namespace

bool OpiTakePrefix(std::string_view& text, std::string_view prefix)
{
    const bool found = text.starts_with(prefix);
    text.remove_prefix(found ? prefix.size() : 0);
    return found;
}

bool OpiTakePrefixNoCase(std::string_view& text, std::string_view prefix)
{
    const bool found = OpiEqualNoCase(text.substr(0, prefix.size()), prefix);
    text.remove_prefix(found ? prefix.size() : 0);
    return found;
}

std::string_view OpiLine(std::string_view text)
{
    return UpTo(text, OpiIsLineEnd);
}

std::string_view OpiToken(std::string_view text)
{
    return UpTo(text, OpiIsWhitespace);
}

std::string_view OpiRestOfLine(std::string_view text)
{
    return OpiLine(OpiSkipBlanks(text.substr(OpiToken(text).size())));
}

std::string_view OpiSkipBlanks(std::string_view text)
{
    return SkipWhile(text, [](char c) { return c == ' ' || c == '\t'; });
}

std::string_view OpiSkipWhitespace(std::string_view text)
{
    return SkipWhile(text, OpiIsWhitespace);
}

std::string_view OpiNextLine(std::string_view text)
{
    // The minimum keeps `substr` from throwing when the last line has no line end; the answer is
    // then empty.
    return text.substr(std::min(OpiLine(text).size() + 1, text.size()));
}

std::string_view OpiNextLineStart(std::string_view text)
{
    return SkipWhile(OpiNextLine(text), OpiIsLineEnd);
}

std::string_view OpiNextToken(std::string_view text)
{
    return OpiSkipWhitespace(text.substr(OpiToken(text).size()));
}

std::string_view OpiSkipContinuations(std::string_view text)
{
    do
        text = OpiSkipWhitespace(text);
    while (OpiTakePrefix(text, "%%+"));
    return text;
}

std::string OpiJoinContinuations(std::string_view text)
{
    std::string joined(OpiLine(text));
    text.remove_prefix(joined.size());
    // `text` is a local copy, so a line break taken before a line without the mark does no harm.
    // An empty line ends the comment too.
    while (TakeLineBreak(text) && OpiTakePrefix(text, "%%+")) {
        text = OpiSkipBlanks(text);
        const std::string_view line = OpiLine(text);
        joined.append(" ").append(line);
        text.remove_prefix(line.size());
    }
    return joined;
}

bool OpiParseBool(std::string_view text)
{
    return OpiEqualNoCase(OpiSkipWhitespace(text).substr(0, 1), "T");
}

std::optional<double> OpiParseRealChecked(std::string_view text)
{
    // Within this range no ratio or product that the writers form can become infinite.
    using Range = std::numeric_limits<float>;
    const std::optional<double> number = ParseNumber<double>(text);
    // Written as a negation so that NaN, which `from_chars` can read, fails it as well. So 1e39 is
    // no number, while 1e-40, below the smallest normal float, becomes 0.
    if (!number || !(std::abs(*number) <= Range::max()))
        return std::nullopt;
    return std::abs(*number) < Range::min() ? 0 : *number;
}

double OpiParseReal(std::string_view text)
{
    return OpiParseRealChecked(text).value_or(0);
}

std::optional<int64_t> OpiParseLong(std::string_view text)
{
    return ParseNumber<int64_t>(text);
}

std::string OpiDecodePSString(std::string_view& text, size_t maxLength)
{
    std::string decoded;
    OpiTakePrefix(text, "(");
    for (int32_t depth = 1; !text.empty();) {
        // The closing parenthesis is tried before the length, so a string of exactly `maxLength`
        // bytes is still taken whole. A longer one leaves its remainder in `text`, and one that
        // never closes runs to the end of the text.
        if (depth == 1 && OpiTakePrefix(text, ")"))
            break;
        if (decoded.size() == maxLength)
            break;
        const char c = text[0];
        text.remove_prefix(1);
        // Nested parentheses are counted and kept: "(a(b)c)" gives "a(b)c". An escaped one is not
        // counted, because `TakeEscape` takes it along with its backslash.
        depth += (c == '(') - (c == ')');
        decoded += c == '\\' && !text.empty() ? TakeEscape(text) : c;
    }
    return decoded;
}

// The limit holds for a string literal; a plain line comes back at its full length, so the caller
// has to check that it fits.
std::string OpiDecodeValue(std::string_view text, size_t maxLength)
{
    text = OpiSkipBlanks(text);
    return text.starts_with('(') ? OpiDecodePSString(text, maxLength) : std::string(OpiLine(text));
}

std::string OpiEncodePSString(std::string_view text, size_t size)
{
    std::string literal = "(";
    for (const char c : text) {
        const std::string escaped = Escaped(c);
        // Room is kept for the closing parenthesis and the NUL, and an escape is written whole or
        // not at all. With a `size` of 6, "a(b" becomes "(a\()", which is 5 bytes and the NUL; the
        // "b" would need a seventh.
        if (literal.size() + escaped.size() + sizeof ")" > size)
            break;
        literal += escaped;
    }
    return literal + ')';
}

std::string OpiPathToPSString(const OpiPath& path)
{
    return OpiEncodePSString(path.View(), sizeof path);
}

std::optional<std::string_view> OpiParsePlateFileName(std::string_view line, OpiName& name)
{
    // Cutting to the line first keeps a missing value from being read out of the next line.
    line = OpiLine(line);
    if (!OpiTakePrefix(line, kOpiPlateFileKeyword))
        return std::nullopt;
    line = OpiSkipBlanks(line);
    if (!line.starts_with('('))
        return std::nullopt;
    // The name is stored before "EPS" is looked for, so it may have changed even when the answer
    // is none.
    name.Assign(OpiDecodePSString(line, OpiName::kMaxLength));
    line = OpiSkipBlanks(line);
    return OpiTakePrefixNoCase(line, "EPS") ? std::optional(line) : std::nullopt;
}

std::optional<OpiPlateLocation> OpiParsePlateFileValue(std::string_view line)
{
    OpiPlateLocation plate;
    const std::optional<std::string_view> rest = OpiParsePlateFileName(line, plate.name);
    // The byte after "EPS" must be an F or a blank, and is dropped below. An empty rest gives
    // `npos` and is refused here, which keeps `substr(1)` within range.
    if (!rest || rest->find_first_of("fF \t") != 0)
        return std::nullopt;
    std::string_view place = OpiSkipBlanks(rest->substr(1));
    if (OpiTakePrefix(place, "#")) {
        place = OpiSkipBlanks(place);
        // A missing number turns into -1 and is refused together with negative ones. "#2048 51200"
        // gives offset 2048 and length 51200, and leaves the path empty to mark a part of the same
        // file.
        const int64_t offset = OpiParseLong(place).value_or(-1);
        const int64_t length = OpiParseLong(OpiNextToken(place)).value_or(-1);
        plate.offset = offset;
        plate.length = length;
        return offset >= 0 && length >= 0 ? std::optional(plate) : std::nullopt;
    }
    if (OpiTakePrefixNoCase(place, "LOCAL") && plate.path.Assign(OpiDecodeValue(place, OpiPath::kMaxLength)) &&
        !plate.path.Empty())
        return plate;
    return std::nullopt;
}
