/*
 * Provides a bounds-checked cursor over borrowed bytes, plus casts between text and byte views.
 * Every typed read goes through `Read` and then `Bytes`, which checks the range and moves the
 * position, so one failure flag covers them all.
 */
#pragma once

#include "sdk/support/CheckedMath.h"

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

using ByteSpan = std::span<const uint8_t>;

// The view shares the text's memory, so it must not outlive it.
inline ByteSpan AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Reads untrusted bytes that the caller keeps alive. A read past the end gives zeros and fails the reader for good,
/// so a whole record can be read before `Ok` is asked once.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : fBytes(bytes) {}

    bool Ok() const { return fOk; }
    void Fail() { fOk = false; }
    size_t Position() const { return fPosition; }
    // Answers 0 after a failure, so a loop that runs while bytes remain also ends then.
    size_t Remaining() const { return fOk ? fBytes.size() - fPosition : 0; }

    void Seek(uint64_t position)
    {
        // The end itself is a valid position, and a reader that has failed is not revived by
        // seeking.
        fOk = fOk && position <= fBytes.size();
        if (fOk)
            fPosition = position;
    }
    void Skip(uint64_t count) { Bytes(count); }

    /// The next `count` bytes, or none when fewer are left.
    ByteSpan Bytes(uint64_t count)
    {
        fOk = fOk && RangeFits(fPosition, count, fBytes.size());
        if (!fOk)
            return {};
        fPosition += count;
        // The span points into the caller's bytes; nothing is copied.
        return fBytes.subspan(fPosition - count, count);
    }

    template <std::integral Value>
    Value Read(std::endian order)
    {
        const ByteSpan bytes = Bytes(sizeof(Value));
        uint64_t value = 0;
        // Takes the most significant byte first in either order: for little-endian 34 12, it picks
        // 0x12, then 0x34, giving 0x1234. After a failed `Bytes` the span is empty, the loop does
        // not run and the value stays 0.
        for (size_t i = 0; i < bytes.size(); ++i)
            value = value << 8 | bytes[order == std::endian::big ? i : bytes.size() - 1 - i];
        return static_cast<Value>(value);
    }

    uint8_t U8() { return Read<uint8_t>(std::endian::big); }
    uint16_t U16LE() { return Read<uint16_t>(std::endian::little); }
    uint16_t U16BE() { return Read<uint16_t>(std::endian::big); }
    int16_t I16LE() { return Read<int16_t>(std::endian::little); }
    int16_t I16BE() { return Read<int16_t>(std::endian::big); }
    uint32_t U32LE() { return Read<uint32_t>(std::endian::little); }
    uint32_t U32BE() { return Read<uint32_t>(std::endian::big); }
    int32_t I32LE() { return Read<int32_t>(std::endian::little); }
    int32_t I32BE() { return Read<int32_t>(std::endian::big); }
    // Reinterprets the bits instead of converting the number: 0x3F800000 becomes 1.0.
    float F32LE() { return std::bit_cast<float>(U32LE()); }

private:
    ByteSpan fBytes;
    size_t fPosition = 0;
    bool fOk = true;
};
