// The client streams through which the engine uses the host's own streams and stores.
#pragma once

#include "sdk/engine/NEXClient.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/streams/IXferBytes.h"

/// Serves a host stream from its present position on. It keeps a reference to the stream and a position of its own.
class XoNEXClientStream : public NEXClientPositionableStream {
public:
    explicit XoNEXClientStream(IXoStream* stream);

    CNEXError Read(uint64_t& count, uint8_t* buffer, uint64_t length) override;
    CNEXError Write(const uint8_t* buffer, uint64_t length) override;
    CNEXError CreateIndependentlyPositionableStream(std::unique_ptr<NEXClientPositionableStream>& stream) override;
    CNEXError Seek(int64_t offset, NEXPositionableStream_SeekOrigin origin) override;
    CNEXError Mark(uint64_t& position) override;

private:
    bool ReturnToPosition();

    const InterfacePtr<IXoStream> fStream;
    int64_t fPosition;
};

/// A store for large data, which the system may page out. A write that would take it past the system's virtual
/// memory fails the store.
class CVirtualXferBytes : public MemoryXferBytes {
public:
    /// The most bytes that one store may hold; unlimited unless the session sets less.
    static void SetCapacity(uint64_t bytes);
    static uint64_t GetCapacity();

    int64_t Write(const void* buffer, int64_t count) override;
};

/// A client stream that reads and writes a store from its start. The caller may keep the store to test its state.
std::unique_ptr<NEXClientPositionableStream>
CreateIndependentlyPositionableNEXStream(std::shared_ptr<IXferBytes> store);
