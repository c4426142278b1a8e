/*
 * Layers typed, order-aware transfers over a borrowed byte store. Numbers go through `XferByte`,
 * which also refuses work once the stream is closed or failed, and the store keeps the position.
 */
#include "sdk/streams/CStream.h"

#include <algorithm>
#include <array>
#include <bit>

CStream::CStream(IControllingUnknown* boss, IXferBytes* bytes, bool reading)
    : CXoUnknown(boss), fBytes(bytes), fReading(reading)
{
}

void CStream::Attach(IXferBytes* bytes, bool reading)
{
    fBytes = bytes;
    fReading = reading;
}

bool CStream::Open()
{
    fClosed = false;
    return !HasFailed();
}

void CStream::Close()
{
    Flush();
    fClosed = true;
}

StreamState CStream::GetStreamState() const
{
    // Failure outranks closed, and closed outranks an end of file reported by the store.
    const StreamState state = fFailed ? kStreamStateFailure : fBytes->GetStreamState();
    return fClosed && state != kStreamStateFailure ? kStreamStateClosed : state;
}

int64_t CStream::XferByte(void* buffer, int64_t count)
{
    if (count <= 0 || fClosed || fFailed)
        return 0;
    return fReading ? fBytes->Read(buffer, count) : fBytes->Write(buffer, count);
}

void CStream::XferNumber(void* number, size_t size)
{
    // On a little-endian machine without swapping this is false, so bytes pass unchanged.
    const bool reversed = fSwapping != (std::endian::native == std::endian::big);
    std::array<uint8_t, sizeof(uint64_t)> buffer{};
    const auto first = buffer.begin(), last = first + size;
    if (!fReading)
        std::copy_n(static_cast<const uint8_t*>(number), size, first);
    if (reversed)
        std::reverse(first, last);
    // A short read clears the partial bytes, so the caller gets 0 rather than half a number.
    if (XferByte(buffer.data(), size) != static_cast<int64_t>(size)) {
        buffer = {};
        Fail();
    }
    if (reversed)
        std::reverse(first, last);
    if (fReading)
        std::copy(first, last, static_cast<uint8_t*>(number));
}
