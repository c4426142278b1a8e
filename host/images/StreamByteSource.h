#pragma once

#include "host/images/codecs/ImageDecoder.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/streams/IXoStream.h"

/// The bytes of a stream from its present position on. Reading them in order takes no seek, so it also serves a stream
/// that cannot.
class StreamByteSource final : public ByteSource {
public:
    explicit StreamByteSource(IXoStream* stream);

    size_t ReadAt(uint64_t offset, std::span<uint8_t> bytes) override;
    uint64_t Size() override;
    /// Puts the stream back to where it was found.
    void Rewind();

private:
    InterfacePtr<IXoStream> fStream;
    int64_t fOrigin;
    uint64_t fOffset = 0;
};
