#pragma once

#include "rxe/filters/BufferFilter.h"

namespace RXE {

/// Decodes PostScript's ASCII base-85 text up to "~>" or the end of the source.
class Ascii85Filter final : public BufferFilter {
public:
    using BufferFilter::BufferFilter;

    bool Reset() override;
    /// Answers 0 when it meets text outside the encoding, even after it has written to the sink.
    size_t Decode(RXEDataSink& sink, size_t count) override;

private:
    size_t DecodeBlock(std::span<uint8_t> block) override;
    void DecodeGroup();
    void DecodeLastGroup(int terminator, uint64_t value, int digits);
    void SetGroup(uint64_t value, int bytes);

    /// The bytes of the current group that are still to be delivered, the next one uppermost.
    uint32_t fGroup = 0;
    int fLeftovers = 0;
};

} // namespace RXE
