#pragma once

#include "enginebinding/NEXWrapper.h"

/// The engine's stream factory; null when it offers none.
const NEXStreamFactoryProcs* GetNEXStreamFactoryInterface();

/// Hands a client to the engine. The stream has no reference until it is wrapped; it is null, and the client is gone,
/// when the engine has no stream factory.
NEXContainerHandle NEXNewClientSimpleStream(std::unique_ptr<NEXClientSimpleStream> client);
NEXContainerHandle NEXNewClientPositionableStream(std::unique_ptr<NEXClientPositionableStream> client);

class CNEXSimpleStream : public NEXClassWrapper<NEXSimpleStreamMethods> {
public:
    using NEXWrapper::NEXWrapper;
    /// An engine stream that owns the client.
    explicit CNEXSimpleStream(std::unique_ptr<NEXClientSimpleStream> client)
        : NEXWrapper(NEXNewClientSimpleStream(std::move(client)))
    {
    }

    /// Fills the buffer and answers the count, which is less only at the end.
    size_t Read(std::span<uint8_t> buffer) const { return Ask(&NEXSimpleStreamMethods::Read, buffer); }
    void Write(std::span<const uint8_t> bytes) const { Call(&NEXSimpleStreamMethods::Write, bytes); }
};

class CNEXRewindableStream : public NEXClassWrapper<NEXRewindableStreamMethods, CNEXSimpleStream> {
public:
    using Methods = NEXRewindableStreamMethods;
    using NEXClassWrapper<Methods, CNEXSimpleStream>::NEXWrapper;

    /// A further stream over the same bytes, with a position of its own.
    CNEXRewindableStream CreateIndependentlyRewindableStream() const
    {
        return CNEXRewindableStream(Ask(&Methods::CreateIndependentlyRewindableStream), kAdopt);
    }
    void Rewind() const { Call(&Methods::Rewind); }
};

class CNEXPositionableStream : public NEXClassWrapper<NEXPositionableStreamMethods, CNEXRewindableStream> {
public:
    using Methods = NEXPositionableStreamMethods;
    using NEXClassWrapper<Methods, CNEXRewindableStream>::NEXWrapper;
    /// An engine stream that owns the client.
    explicit CNEXPositionableStream(std::unique_ptr<NEXClientPositionableStream> client)
        : CNEXPositionableStream(NEXNewClientPositionableStream(std::move(client)))
    {
    }

    /// An empty stream in the engine's memory.
    static CNEXPositionableStream NewPositionableMemoryStream()
    {
        return NEXNew<CNEXPositionableStream>(&NEXStreamFactoryProcs::NewPositionableMemoryStream);
    }

    /// A further stream over the same bytes, with a position of its own.
    CNEXPositionableStream CreateIndependentlyPositionableStream() const
    {
        return CNEXPositionableStream(Ask(&Methods::CreateIndependentlyPositionableStream), kAdopt);
    }
    /// The current position, counted from the start.
    uint64_t Mark() const { return Ask(&Methods::Mark); }
    void Seek(int64_t offset, NEXPositionableStream_SeekOrigin origin = kNEXSeekFromStart) const
    {
        Call(&Methods::Seek, offset, origin);
    }
};
