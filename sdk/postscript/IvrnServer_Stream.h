#pragma once

#include "sdk/postscript/IqdfUnknown.h"

/// Bytes that the library reads, or that it hands out: a file, a comment, the samples of an image.
class IvrnServer_Stream : public IqdfUnknown {
public:
    /// Reads `count` bytes. When fewer are left it sets `count` to the number read and answers `kVRNEndOfStream`.
    virtual VRNStatus Read(void* buffer, uint32_t& count) = 0;
    /// Moves to an offset from the start.
    virtual VRNStatus Seek(uint32_t position) = 0;
    /// The offset of the next byte.
    virtual uint32_t Tell() = 0;
    /// The number of bytes in all.
    virtual uint32_t GetLength() = 0;
};
