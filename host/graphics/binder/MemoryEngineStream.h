/*
 * Declares a memory stream whose bytes can be shared by several stream objects while each keeps
 * its own position.
 */
#pragma once

#include "host/graphics/binder/EngineStream.h"

#include <memory>
#include <vector>

/// A stream over bytes in memory, which grow as they are written.
class MemoryEngineStream final : public PositionableStream {
public:
    explicit MemoryEngineStream(std::vector<uint8_t> bytes = {});

    size_t Read(std::span<uint8_t> buffer) override;
    void Write(std::span<const uint8_t> bytes) override;
    void Seek(int64_t offset, NEXPositionableStream_SeekOrigin origin = kNEXSeekFromStart) override;
    uint64_t Mark() override { return fPosition; }
    Ref<PositionableStream> CreateIndependentlyPositionableStream() override;

    // A later write may grow the vector and move its data, so take no lasting pointers into it.
    const std::vector<uint8_t>& GetBytes() const { return *fBytes; }

private:
    std::shared_ptr<std::vector<uint8_t>> fBytes;
    // Never greater than the size of `fBytes`.
    size_t fPosition = 0;
};
