// Client objects: what a plug-in hands to the engine to be called back. From then on the engine owns them.
#pragma once

#include "sdk/engine/CNEXError.h"
#include "sdk/engine/NEXStreamProcs.h"

#include <memory>

inline namespace NEX_NT_MT {

/// An object that lives in the engine's memory.
class CNEXClientBase {
public:
    static void* operator new(size_t size);
    static void operator delete(void* block);
};

/// The root of every client, so that one delete procedure serves them all.
class CNEXVirtualClientBase : public CNEXClientBase {
public:
    CNEXVirtualClientBase() = default;
    CNEXVirtualClientBase(const CNEXVirtualClientBase&) = delete;
    CNEXVirtualClientBase& operator=(const CNEXVirtualClientBase&) = delete;
    virtual ~CNEXVirtualClientBase() = default;
};

class NEXClientSimpleStream : public CNEXVirtualClientBase {
public:
    /// Reads up to `length` bytes; fewer, without an error, at the end.
    virtual CNEXError Read(uint64_t& count, uint8_t* buffer, uint64_t length) = 0;
    virtual CNEXError Write(const uint8_t* buffer, uint64_t length) = 0;
};

class NEXClientRewindableStream : public NEXClientSimpleStream {
public:
    /// A further stream over the same bytes, with a position of its own.
    virtual CNEXError CreateIndependentlyRewindableStream(std::unique_ptr<NEXClientRewindableStream>& stream) = 0;
    virtual CNEXError Rewind() = 0;
};

class NEXClientPositionableStream : public NEXClientRewindableStream {
public:
    /// Hands on the stream that `CreateIndependentlyPositionableStream` makes.
    CNEXError CreateIndependentlyRewindableStream(std::unique_ptr<NEXClientRewindableStream>& stream) override;
    CNEXError Rewind() override { return Seek(0, kNEXSeekFromStart); }

    /// A further stream over the same bytes, with a position of its own.
    virtual CNEXError CreateIndependentlyPositionableStream(std::unique_ptr<NEXClientPositionableStream>& stream) = 0;
    virtual CNEXError Seek(int64_t offset, NEXPositionableStream_SeekOrigin origin) = 0;
    /// The current position, counted from the start.
    virtual CNEXError Mark(uint64_t& position) = 0;
};

class NEXClientProgress : public CNEXVirtualClientBase {
public:
    /// Shows that `fraction` of the work is done; answers true when the user has cancelled.
    virtual bool Update(float fraction, const char* message, uint64_t value) = 0;
};

} // namespace NEX_NT_MT
