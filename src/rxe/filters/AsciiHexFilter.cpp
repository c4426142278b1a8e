/*
 * Joins pairs of hexadecimal digits into bytes, the first digit in the high half. `NextDigit`
 * takes characters from the base class, and its first one without a value settles whether the data
 * ended or failed; from then on it reads nothing.
 */
#include "rxe/filters/AsciiHexFilter.h"

#include <array>

namespace RXE {
namespace {

// Digits and letters alternate at random in image data, so a table is several times as fast as comparisons.
constexpr std::array<int8_t, 256> kDigitValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int8_t value = 0; value < 16; ++value) {
        values[static_cast<uint8_t>("0123456789abcdef"[value])] = value;
        values[static_cast<uint8_t>("0123456789ABCDEF"[value])] = value;
    }
    return values;
}();

} // namespace

int HexDigitValue(int character)
{
    // `kEndOfInput` wraps to 255, whose entry is -1, so the end needs no test here.
    return kDigitValues[static_cast<uint8_t>(character)];
}

inline int AsciiHexFilter::NextDigit()
{
    if (fState != State::kReading)
        return -1;
    const int character = NextCharacter();
    const int digit = HexDigitValue(character);
    if (digit < 0)
        fState = character == '>' || character == kEndOfInput ? State::kEnded : State::kFailed;
    return digit;
}

size_t AsciiHexFilter::DecodeBlock(std::span<uint8_t> block)
{
    size_t made = 0;
    while (made < block.size()) {
        const int high = NextDigit();
        const int low = NextDigit();
        // Testing `low` covers both: after a negative `high` the state is no longer `kReading`, so
        // `low` is negative too.
        if (low < 0)
            break;
        block[made++] = static_cast<uint8_t>(high << 4 | low);
    }
    return made;
}

} // namespace RXE
