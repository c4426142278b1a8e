// What a filter decodes, as the bytes of a host stream.
#pragma once

#include "rxe/RastronixEPSReader.h"
#include "sdk/streams/IXferBytes.h"

/// Bytes that can be read onward and rewound, and do not know their position. Without a filter they are closed.
class RXEDataSourceXferBytes : public IXferBytes {
public:
    void SetFilter(RXE::Ref<RXE::RXEFilter> filter) { fFilter = std::move(filter); }

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void*, int64_t) override { return 0; }
    /// Only a seek to the start does anything; the answer is always 0.
    int64_t Seek(int64_t offset, SeekMode mode) override;
    void Flush() override {}
    StreamState GetStreamState() const override { return fFilter ? kStreamStateGood : kStreamStateClosed; }
    void SetEndOfStream() override {}

protected:
    virtual void Rewind();

private:
    RXE::Ref<RXE::RXEFilter> fFilter;
};

/// The undecoded JPEG data of a reader, which they keep alive.
class JPEGXferBytes final : public RXEDataSourceXferBytes {
public:
    JPEGXferBytes(RXE::Ref<RXE::RastronixEPSReader> reader, RXE::Ref<RXE::RXEFilter> source);

    int64_t Read(void* buffer, int64_t count) override;
    StreamState GetStreamState() const override { return fHasEnded ? kStreamStateEOF : kStreamStateGood; }

private:
    void Rewind() override;

    RXE::Ref<RXE::RastronixEPSReader> fReader;
    bool fHasEnded = false;
};
