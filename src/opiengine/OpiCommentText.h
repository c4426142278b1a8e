// Reading and writing the values of PostScript comments. Every routine takes the text from some place to the end of
// what is known, and those that move answer what is left of it.
#pragma once

#include "opiengine/OpiText.h"

#include <cstdint>
#include <optional>
#include <string>

constexpr bool OpiIsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

constexpr bool OpiIsWhitespace(char c)
{
    return c == ' ' || c == '\t' || OpiIsLineEnd(c);
}

constexpr bool OpiStartsWithDigit(std::string_view text)
{
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

/// Drops `prefix` from the front of `text` and answers whether it was there.
bool OpiTakePrefix(std::string_view& text, std::string_view prefix);
bool OpiTakePrefixNoCase(std::string_view& text, std::string_view prefix);

/// The text up to its first line end.
std::string_view OpiLine(std::string_view text);
/// The text up to its first whitespace.
std::string_view OpiToken(std::string_view text);
/// The rest of the line after its first token and the blanks that follow that.
std::string_view OpiRestOfLine(std::string_view text);

/// Past spaces and tabs.
std::string_view OpiSkipBlanks(std::string_view text);
/// Past spaces, tabs and line ends.
std::string_view OpiSkipWhitespace(std::string_view text);
/// Past one line-end byte, so that the line feed of a pair is left as an empty line.
std::string_view OpiNextLine(std::string_view text);
/// To the next line that is not empty.
std::string_view OpiNextLineStart(std::string_view text);
/// Past the current token and the whitespace after it, on to the next line if need be.
std::string_view OpiNextToken(std::string_view text);
/// Past whitespace and the "%%+" marks of continuation lines.
std::string_view OpiSkipContinuations(std::string_view text);
/// The comment at the front of `text` as one line: its own line, then each "%%+" line that follows it, after a space
/// in place of the line end, the mark and the blanks after it.
std::string OpiJoinContinuations(std::string_view text);

/// Whether the first token begins with a T, in either case.
bool OpiParseBool(std::string_view text);
/// The number with which the first token begins. One that no PostScript real can hold is no number.
std::optional<double> OpiParseRealChecked(std::string_view text);
/// The same, with 0 for no number.
double OpiParseReal(std::string_view text);
std::optional<int64_t> OpiParseLong(std::string_view text);

/// Reads one token into each value, 0 for one that is no number, and answers whether all were numbers.
template <class... Reals>
bool OpiTakeReals(std::string_view& text, Reals&... values)
{
    bool all = true;
    text = OpiSkipWhitespace(text);
    for (double* value : {&values...}) {
        const std::optional<double> number = OpiParseRealChecked(text);
        *value = number.value_or(0);
        all = all && number;
        text = OpiNextToken(text);
    }
    return all;
}

/// Takes the string literal at the front of `text`, which begins with "(", and answers at most `maxLength` bytes of it.
std::string OpiDecodePSString(std::string_view& text, size_t maxLength);
/// A value that is either a PostScript string, decoded, or the rest of the line as it stands.
std::string OpiDecodeValue(std::string_view text, size_t maxLength);
/// The string literal for as much of `text` as fits, with a closing NUL, in `size` bytes.
std::string OpiEncodePSString(std::string_view text, size_t size);
std::string OpiPathToPSString(const OpiPath& path);

/// Where a DCS 2.0 comment says that a plate is: in the file `path` or, when that is empty, in a part of the DCS file.
struct OpiPlateLocation {
    OpiName name;
    OpiPath path;
    /// As the comment writes it. It counts from the start of the file, or from the start of the PostScript in a DOS
    /// file whose first plate begins ("%!") only there; `OpiWritePlateFile` decides which, once for the whole file.
    uint64_t offset = 0;
    uint64_t length = 0;
};

inline constexpr std::string_view kOpiPlateFileKeyword = "%%PlateFile:";

/// Reads a "%%PlateFile:" line up to and with the word "EPS", and answers the rest of the line.
std::optional<std::string_view> OpiParsePlateFileName(std::string_view line, OpiName& name);
/// Reads a whole "%%PlateFile:" line.
std::optional<OpiPlateLocation> OpiParsePlateFileValue(std::string_view line);
