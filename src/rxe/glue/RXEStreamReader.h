#pragma once

#include "rxe/RXEFileReader.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/values/XoString.h"

/// Reads a host stream, to which it holds a reference. The stream may be null.
class RXEStreamReader final : public RXE::RXEFileReader {
public:
    RXEStreamReader(IXoStream* stream, const XoString& path);

    size_t Read(std::span<uint8_t> buffer) override;
    void Seek(uint64_t position) override;
    uint64_t Tell() override { return fStream ? fStream->Tell() : 0; }
    /// Does nothing, since the stream may have other users.
    void Close() override {}
    bool Reopen() override { return IsOpen() || (fStream && fStream->Open()); }
    bool IsOpen() const override { return fStream && fStream->GetStreamState() != kStreamStateClosed; }
    std::string GetName() const override { return fName; }

private:
    InterfacePtr<IXoStream> fStream;
    std::string fName;
};

/// Opens plate files as host streams.
class RXEStreamReaderFactory final : public RXE::RXEFileReaderFactory {
public:
    RXE::Ref<RXE::RXEFileReader> Create(const std::string& path) override;
};
