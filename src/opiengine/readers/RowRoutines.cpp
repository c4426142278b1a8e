/*
 * Works on rows in memory alone: one routine unpacks, the others complement, spread or look up
 * bytes. None of them allocates, so the caller must size `dest`.
 */
#include "opiengine/readers/RowRoutines.h"

ImageReaderCode UnpackBits(ByteSpan source, std::span<uint8_t> dest)
{
    constexpr int8_t kNoOperation = -128;
    ByteReader in(source);
    while (!dest.empty() && in.Ok()) {
        const auto control = static_cast<int8_t>(in.U8());
        if (control == kNoOperation)
            continue;
        // A control byte of 2 copies the next 3 bytes, and -3 repeats the next one 4 times. The
        // limit cuts a run that would pass the end of the row.
        const size_t count = std::min<size_t>(std::abs(control) + 1, dest.size());
        if (control >= 0) {
            const ByteSpan literal = in.Bytes(count);
            std::copy(literal.begin(), literal.end(), dest.begin());
        } else {
            std::fill_n(dest.begin(), count, in.U8());
        }
        dest = dest.subspan(count);
    }
    return in.Ok() ? kImageReaderNoError : kImageReaderCorrupt;
}

void InvertBytes(std::span<uint8_t> bytes)
{
    for (uint8_t& byte : bytes)
        byte = ~byte;
}

void CopyStrided(uint8_t* dest, size_t destStep, const uint8_t* source, size_t sourceStep, size_t count, bool invert)
{
    if (destStep == 1 && sourceStep == 1) {
        std::copy_n(source, count, dest);
        if (invert)
            InvertBytes({dest, count});
        return;
    }
    const uint8_t mask = invert ? 0xFF : 0;
    for (size_t i = 0; i < count; ++i)
        dest[i * destStep] = source[i * sourceStep] ^ mask;
}

void ExpandPalette(ByteSpan indices, const ImagePalette& palette, bool interleave, uint8_t* dest)
{
    const size_t step = interleave ? 3 : 1;
    for (size_t channel = 0; channel < 3; ++channel) {
        // For 100 indices, the green value of the index at position 2 goes to byte 102 as planes
        // and to byte 7 interleaved.
        uint8_t* first = dest + channel * (interleave ? 1 : indices.size());
        for (size_t i = 0; i < indices.size(); ++i)
            first[i * step] = palette[channel * 256 + indices[i]];
    }
}
