#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The text that a comment's value stands for: a PostScript string without its parentheses and escapes, or a bare
/// value up to its first control character. Leading white space is dropped.
std::string DecodeDSCValue(std::string_view text);

/// The real number at the start of the text, whatever the locale; 0 when there is none.
double DecodeDSCNumber(std::string_view text);

/// What remains of a number in a stored 16-bit field.
uint16_t Low16Bits(double value);
