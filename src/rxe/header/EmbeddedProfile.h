#pragma once

#include "rxe/RXEFileReader.h"
#include "rxe/RXETypes.h"
#include "sdk/support/ByteReader.h"

#include <vector>

namespace RXE {

/// The ICC profile between `%%BeginICCProfile` and `%%EndICCProfile`.
class EmbeddedProfile {
public:
    /// Reads the `%%BeginICCProfile` line at `offset`, and keeps the file to load the profile from.
    RXEResult ReadComment(const Ref<RXEFileReader>& file, uint64_t offset);
    /// Whether such a line has been read.
    bool IsAnnounced() const { return static_cast<bool>(fFile); }
    /// The profile, decoded on first demand; empty when there is none or it cannot be decoded.
    ByteSpan Bytes();

private:
    void Load();

    Ref<RXEFileReader> fFile;
    uint64_t fDataOffset = 0;
    bool fIsHexadecimal = false;
    std::vector<uint8_t> fBytes;
};

} // namespace RXE
