#pragma once

#include "host/graphics/EngineObject.h"
#include "sdk/engine/NEXStreamProcs.h"

#include <span>

/// A stream of bytes in the engine's memory or a plug-in's. Every failure is thrown as a `CNEXError`.
class EngineStream : public EngineObject {
public:
    /// Fills the buffer and answers the count, which is less only at the end.
    virtual size_t Read(std::span<uint8_t> buffer) = 0;
    virtual void Write(std::span<const uint8_t> bytes) = 0;

protected:
    using EngineObject::EngineObject;
};

class PositionableStream : public EngineStream {
public:
    /// Some client streams serve only `kNEXSeekFromStart`.
    virtual void Seek(int64_t offset, NEXPositionableStream_SeekOrigin origin = kNEXSeekFromStart) = 0;
    /// The current position, counted from the start.
    virtual uint64_t Mark() = 0;
    virtual void Rewind() { Seek(0); }
    /// A further stream over the same bytes, at their start; not every client stream can make one.
    virtual Ref<PositionableStream> CreateIndependentlyPositionableStream() = 0;
    virtual Ref<PositionableStream> CreateIndependentlyRewindableStream()
    {
        return CreateIndependentlyPositionableStream();
    }

protected:
    PositionableStream() : EngineStream(NEXPositionableStreamMethods::kName) {}
};
