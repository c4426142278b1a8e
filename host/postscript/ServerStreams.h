#pragma once

#include "host/graphics/Image.h"
#include "sdk/postscript/IvrnServer_Stream.h"

#include <optional>
#include <span>
#include <string>

/// A stream of known length whose bytes can be fetched from any offset.
class PositionedServerStream : public qdf_BaseClass<IvrnServer_Stream> {
public:
    VRNStatus Read(void* buffer, uint32_t& count) final;
    VRNStatus Seek(uint32_t position) final;
    uint32_t Tell() final { return fPosition; }
    uint32_t GetLength() final { return fLength; }

protected:
    explicit PositionedServerStream(size_t length);

    /// Fetches bytes that lie inside the length, and answers how many there were. Throws when it fails.
    virtual size_t Fetch(size_t offset, std::span<uint8_t> bytes) = 0;

private:
    const uint32_t fLength;
    uint32_t fPosition = 0;
};

/// A stream over bytes of its own.
class MemoryServerStream final : public PositionedServerStream {
public:
    explicit MemoryServerStream(std::string bytes) : PositionedServerStream(bytes.size()), fBytes(std::move(bytes)) {}

private:
    size_t Fetch(size_t offset, std::span<uint8_t> bytes) override;

    const std::string fBytes;
};

/// The rows of an image, without padding.
class ImageServerStream final : public PositionedServerStream {
public:
    explicit ImageServerStream(Ref<Image> image);

private:
    size_t Fetch(size_t offset, std::span<uint8_t> bytes) override;

    const Ref<Image> fImage;
};

/// Up to `limit` first bytes of a stream, which is left at its start; nothing when it cannot be read.
std::optional<std::string> ReadStreamStart(IvrnServer_Stream& stream, uint32_t limit);
/// The same for all of its bytes.
inline std::optional<std::string> ReadWholeStream(IvrnServer_Stream& stream)
{
    return ReadStreamStart(stream, UINT32_MAX);
}
