/*
 * Combines a direction and a borrowed `IXferBytes` with the stream's own closed and failed flags.
 * Derived classes supply the store through the constructor or `Attach`, and it must be set before
 * any transfer, seek or flush.
 */
#pragma once

#include "sdk/objects/CXoUnknown.h"
#include "sdk/streams/IXferBytes.h"

/// The base of every stream: it moves typed values through an `IXferBytes` that the derived class keeps alive.
class CStream : public CXoUnknown<IXoStream> {
public:
    bool Open() override;
    void Close() override;
    void Flush() override { fBytes->Flush(); }

    bool IsReading() const override { return fReading; }
    StreamState GetStreamState() const override;
    void Fail() override { fFailed = true; }

    int64_t Seek(int64_t offset, SeekMode mode = kSeekFromStart) override { return fBytes->Seek(offset, mode); }
    int64_t XferByte(void* buffer, int64_t count) override;
    void SetSwapping(bool swapping) override { fSwapping = swapping; }
    void XferNumber(void* number, size_t size) override;
    void XferReference(UID& uid) override { Xfer(uid.value); }
    // Ignores the promise and moves just the UID's number, exactly as `XferReference` does.
    void XferObject(UID& uid, const ReferencePromise&) override { Xfer(uid.value); }

protected:
    CStream(IControllingUnknown* boss, IXferBytes* bytes, bool reading);
    // Swaps store and direction but leaves the swapping, failed and closed flags as they were.
    void Attach(IXferBytes* bytes, bool reading);

private:
    IXferBytes* fBytes;
    bool fReading;
    bool fSwapping = false;
    // Nothing here resets this, so `Open` answers false after `Fail`.
    bool fFailed = false;
    bool fClosed = false;
};

class CStreamRead : public CStream {
protected:
    CStreamRead(IControllingUnknown* boss, IXferBytes* bytes) : CStream(boss, bytes, true) {}
};

class CStreamWrite : public CStream {
protected:
    CStreamWrite(IControllingUnknown* boss, IXferBytes* bytes) : CStream(boss, bytes, false) {}
};
