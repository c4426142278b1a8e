#pragma once

#include "sdk/postscript/IvrnServer_Stream.h"

class IXoStream;

/// A host stream as the parsing library sees streams. The caller keeps the host stream alive.
class CVRNServer_Stream final : public qdf_BaseClass<IvrnServer_Stream> {
public:
    CVRNServer_Stream(IXoStream* stream, uint32_t length) : fStream(stream), fLength(length) {}

    VRNStatus Read(void* buffer, uint32_t& count) override;
    VRNStatus Seek(uint32_t position) override;
    uint32_t Tell() override;
    uint32_t GetLength() override { return fLength; }

private:
    IXoStream* fStream;
    uint32_t fLength;
};
