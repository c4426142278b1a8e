#pragma once

#include "sdk/support/ByteReader.h"

#include <algorithm>
#include <array>
#include <optional>

/// The binary header of a DOS EPS file, which says where its PostScript and its previews lie.
struct DOSEPSBinaryHeader {
    static constexpr size_t kSize = 30;
    static constexpr std::array<uint8_t, 4> kMagic{0xC5, 0xD0, 0xD3, 0xC6};

    struct Section {
        uint32_t offset = 0;
        uint32_t length = 0;

        uint64_t End() const { return uint64_t{offset} + length; }
        bool FitsIn(uint64_t fileSize) const { return End() <= fileSize; }
    };

    Section postScript;
    Section metafile;
    Section tiff;
    /// Whether the stored checksum is the bytewise XOR of the header, or 0xFFFF for none.
    bool checksumMatches = false;

    static bool HasMagic(ByteSpan bytes)
    {
        return bytes.size() >= kMagic.size() && std::equal(kMagic.begin(), kMagic.end(), bytes.begin());
    }

    /// Reads the header from a file's first bytes; nothing without the magic or with fewer than `kSize` bytes.
    /// The sections are as the file claims them: test them with `FitsIn`.
    static std::optional<DOSEPSBinaryHeader> Parse(ByteSpan bytes)
    {
        if (!HasMagic(bytes) || bytes.size() < kSize)
            return std::nullopt;
        ByteReader in(bytes.subspan(kMagic.size()));
        DOSEPSBinaryHeader header;
        for (Section* section : {&header.postScript, &header.metafile, &header.tiff})
            *section = {.offset = in.U32LE(), .length = in.U32LE()};
        uint16_t sum = 0;
        for (const uint8_t byte : bytes.first(kSize - sizeof sum))
            sum ^= byte;
        const uint16_t stored = in.U16LE();
        header.checksumMatches = stored == 0xFFFF || stored == sum;
        return header;
    }
};
