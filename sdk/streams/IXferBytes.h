#pragma once

#include "sdk/streams/IXoStream.h"

/// Where the bytes of a stream come from or go to.
class IXferBytes {
public:
    virtual ~IXferBytes() = default;

    /// These answer how many bytes they moved.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    /// Answers the new position.
    virtual int64_t Seek(int64_t offset, SeekMode mode) = 0;
    virtual void Flush() = 0;
    virtual StreamState GetStreamState() const = 0;
    /// Drops what follows the position.
    virtual void SetEndOfStream() = 0;
};

/// Where a seek leads, never before the start.
int64_t SeekTarget(int64_t offset, SeekMode mode, int64_t position, int64_t length);

/// Bytes in memory.
class MemoryXferBytes : public IXferBytes {
public:
    /// An empty store that grows as it is written.
    MemoryXferBytes() = default;
    /// Read-only bytes that the caller keeps alive.
    explicit MemoryXferBytes(std::string_view bytes) : fBorrowed(bytes), fReadOnly(true) {}

    std::string_view GetBytes() const { return fReadOnly ? fBorrowed : fOwned; }
    /// Hands over what was written and starts again empty.
    std::string TakeBytes();

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekMode mode) override;
    void Flush() override {}
    StreamState GetStreamState() const override { return fState; }
    void SetEndOfStream() override { fOwned.resize(fReadOnly ? 0 : fPosition); }

protected:
    void SetFailed() { fState = kStreamStateFailure; }

private:
    std::string fOwned;
    std::string_view fBorrowed;
    bool fReadOnly = false;
    size_t fPosition = 0;
    StreamState fState = kStreamStateGood;
};
