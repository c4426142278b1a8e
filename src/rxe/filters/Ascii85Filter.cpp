/*
 * Turns each group of five base-85 digits into a 32-bit number and hands out its four bytes,
 * highest first. `DecodeBlock` drains the current group and calls `DecodeGroup` once it is empty.
 * A group can straddle two blocks, so its undelivered bytes outlive the call and `Reset` has to
 * drop them.
 */
#include "rxe/filters/Ascii85Filter.h"

namespace RXE {

constexpr int kBase = 85;
constexpr int kGroupDigits = 5;
constexpr int kGroupBytes = 4;

bool Ascii85Filter::Reset()
{
    fLeftovers = 0;
    return BufferFilter::Reset();
}

size_t Ascii85Filter::Decode(RXEDataSink& sink, size_t count)
{
    const size_t delivered = BufferFilter::Decode(sink, count);
    return HasFailed() ? 0 : delivered;
}

size_t Ascii85Filter::DecodeBlock(std::span<uint8_t> block)
{
    size_t made = 0;
    while (made < block.size()) {
        if (fLeftovers == 0 && fState == State::kReading)
            DecodeGroup();
        if (fLeftovers == 0)
            break;
        block[made++] = static_cast<uint8_t>(fGroup >> 24);
        fGroup <<= 8;
        --fLeftovers;
    }
    return made;
}

void Ascii85Filter::DecodeGroup()
{
    uint64_t value = 0;
    for (int digits = 0; digits < kGroupDigits; ++digits) {
        const int character = NextCharacter();
        // Only as the first character of a group does "z" stand for four zero bytes. Later it lies
        // above "u" and fails.
        if (character == 'z' && digits == 0)
            break;
        if (character < '!' || character > 'u')
            return DecodeLastGroup(character, value, digits);
        value = value * kBase + (character - '!');
    }
    SetGroup(value, kGroupBytes);
}

void Ascii85Filter::DecodeLastGroup(int terminator, uint64_t value, int digits)
{
    const bool endsProperly = terminator == kEndOfInput || (terminator == '~' && NextCharacter() == '>');
    // One digit alone cannot make up a byte.
    fState = endsProperly && digits != 1 ? State::kEnded : State::kFailed;
    if (HasFailed() || digits == 0)
        return;
    // Missing digits count as 84, so that cutting off the low bytes does not round down. "5l"
    // gives 1775, padded to 1090685999, whose top byte is 65; padding with zeros would give 64.
    for (int missing = digits; missing < kGroupDigits; ++missing)
        value = value * kBase + (kBase - 1);
    SetGroup(value, digits - 1);
}

void Ascii85Filter::SetGroup(uint64_t value, int bytes)
{
    // Five digits reach 4437053124, beyond 32 bits.
    if (!std::in_range<uint32_t>(value)) {
        fState = State::kFailed;
        return;
    }
    fGroup = static_cast<uint32_t>(value);
    fLeftovers = bytes;
}

} // namespace RXE
