/*
 * Adapts the host's streams and byte stores to the engine's client stream interface. Each client
 * shares its source but keeps its own position, and moves the source there before a transfer,
 * because others may have moved it meanwhile. That makes a transfer two steps, so clients of one
 * source must take turns. Failures reach the engine as `kNEXStreamFailed`. The store for large
 * data also refuses writes beyond a capacity that is common to the whole process.
 */
#include "sdk/engine/XoNEXClientStream.h"

#include <atomic>

namespace {

std::atomic<uint64_t> gVirtualCapacity = UINT64_MAX;

CNEXError ErrorUnless(bool succeeded)
{
    return succeeded ? CNEXError() : CNEXError(kNEXStreamFailed);
}

/// Moves a client's own position, to a place that its host stream or store can reach.
template <class Source>
bool MovePosition(Source& source, int64_t& position, int64_t offset, NEXPositionableStream_SeekOrigin origin)
{
    // Any origin but the first two counts from the end. Finding the end moves the source, which
    // does no harm, as transfers seek again.
    const int64_t base = origin == kNEXSeekFromStart     ? 0
                         : origin == kNEXSeekFromCurrent ? position
                                                         : source.Seek(0, kSeekFromEnd);
    int64_t target = 0;
    // The position changes only if the sum fits and the source lands exactly on the target: from
    // position 10, an offset of -4 must arrive at 6.
    if (__builtin_add_overflow(base, offset, &target) || source.Seek(target, kSeekFromStart) != target)
        return false;
    position = target;
    return true;
}

class StoreClientStream final : public NEXClientPositionableStream {
public:
    explicit StoreClientStream(std::shared_ptr<IXferBytes> store) : fStore(std::move(store)) {}

    CNEXError Read(uint64_t& count, uint8_t* buffer, uint64_t length) override
    {
        fStore->Seek(fPosition, kSeekFromStart);
        count = fStore->Read(buffer, length);
        fPosition += count;
        // A short read is no error by itself; `count` tells the engine how much arrived.
        return ErrorUnless(fStore->GetStreamState() != kStreamStateFailure);
    }
    CNEXError Write(const uint8_t* buffer, uint64_t length) override
    {
        fStore->Seek(fPosition, kSeekFromStart);
        const uint64_t count = fStore->Write(buffer, length);
        fPosition += count;
        // A short write is an error, yet the position has already moved past the bytes that were
        // stored.
        return ErrorUnless(count == length);
    }
    CNEXError CreateIndependentlyPositionableStream(std::unique_ptr<NEXClientPositionableStream>& stream) override
    {
        // The new client shares the store but starts at 0, not at this client's position.
        stream = CreateIndependentlyPositionableNEXStream(fStore);
        return {};
    }
    CNEXError Seek(int64_t offset, NEXPositionableStream_SeekOrigin origin) override
    {
        return ErrorUnless(MovePosition(*fStore, fPosition, offset, origin));
    }
    CNEXError Mark(uint64_t& position) override
    {
        position = fPosition;
        return {};
    }

private:
    const std::shared_ptr<IXferBytes> fStore;
    int64_t fPosition = 0;
};

} // namespace

XoNEXClientStream::XoNEXClientStream(IXoStream* stream)
    : fStream(InterfacePtr<IXoStream>::Share(stream)), fPosition(stream ? stream->Tell() : 0)
{
}

/// Others may have moved the host stream since the last transfer.
bool XoNEXClientStream::ReturnToPosition()
{
    return fStream && fStream->GetStreamState() != kStreamStateClosed && fStream->Seek(fPosition) == fPosition;
}

CNEXError XoNEXClientStream::Read(uint64_t& count, uint8_t* buffer, uint64_t length)
{
    if (!ReturnToPosition() || !fStream->IsReading())
        return CNEXError(kNEXStreamFailed);
    count = fStream->XferByte(buffer, length);
    fPosition += count;
    return ErrorUnless(!fStream->HasFailed());
}

CNEXError XoNEXClientStream::Write(const uint8_t* buffer, uint64_t length)
{
    if (!ReturnToPosition() || !fStream->IsWriting() ||
        !fStream->Write({reinterpret_cast<const char*>(buffer), length}))
        return CNEXError(kNEXStreamFailed);
    fPosition += length;
    return {};
}

CNEXError XoNEXClientStream::CreateIndependentlyPositionableStream(std::unique_ptr<NEXClientPositionableStream>& stream)
{
    // The constructor adopts the host stream's present position, which may be anywhere, hence the
    // rewind.
    stream = std::make_unique<XoNEXClientStream>(fStream);
    return stream->Rewind();
}

CNEXError XoNEXClientStream::Seek(int64_t offset, NEXPositionableStream_SeekOrigin origin)
{
    return ErrorUnless(fStream && MovePosition(*fStream, fPosition, offset, origin));
}

CNEXError XoNEXClientStream::Mark(uint64_t& position)
{
    position = fPosition;
    return ErrorUnless(fStream);
}

std::unique_ptr<NEXClientPositionableStream> CreateIndependentlyPositionableNEXStream(std::shared_ptr<IXferBytes> store)
{
    return std::make_unique<StoreClientStream>(std::move(store));
}

void CVirtualXferBytes::SetCapacity(uint64_t bytes)
{
    gVirtualCapacity = bytes;
}

uint64_t CVirtualXferBytes::GetCapacity()
{
    return gVirtualCapacity;
}

int64_t CVirtualXferBytes::Write(const void* buffer, int64_t count)
{
    const auto position = static_cast<uint64_t>(Seek(0, kSeekFromCurrent));
    // The position is compared first because the unsigned subtraction would otherwise wrap. With
    // capacity 100 and position 90, 10 bytes fit, while 11 fail the store and none of them is
    // written.
    if (count > 0 && (position > GetCapacity() || static_cast<uint64_t>(count) > GetCapacity() - position)) {
        SetFailed();
        return 0;
    }
    return MemoryXferBytes::Write(buffer, count);
}
