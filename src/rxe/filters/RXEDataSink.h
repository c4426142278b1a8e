#pragma once

#include "rxe/RXEObject.h"
#include "sdk/support/ByteReader.h"

#include <vector>

namespace RXE {

/// Takes what a filter decodes. Filters keep no sink, so one may live on the stack.
class RXEDataSink : public RXEObject {
public:
    /// Takes all of the bytes, or answers false.
    virtual bool Write(ByteSpan bytes) = 0;
};

/// Fills the caller's buffer, and refuses a write that does not fit whole.
class BufferDataSink final : public RXEDataSink {
public:
    explicit BufferDataSink(std::span<uint8_t> target) : fRoom(target) {}

    bool Write(ByteSpan bytes) override;

private:
    std::span<uint8_t> fRoom;
};

/// Appends to the caller's vector, and empties it when memory runs out.
class GrowableBufferDataSink final : public RXEDataSink {
public:
    explicit GrowableBufferDataSink(std::vector<uint8_t>& target) : fTarget(target) {}

    bool Write(ByteSpan bytes) override;

private:
    std::vector<uint8_t>& fTarget;
};

/// Discards everything.
class NullDataSink final : public RXEDataSink {
public:
    bool Write(ByteSpan) override { return true; }
};

} // namespace RXE
