#pragma once

#include "sdk/engine/NEXClient.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/streams/IXoStream.h"

/// Serves the PostScript of an EPS: the section that a DOS binary header names, or else the whole host stream.
/// Positions count from the start of that section. When the header is unsound every operation fails.
class EPSNEXClientStream final : public NEXClientPositionableStream {
public:
    /// Opens the stream and keeps it until it is destroyed itself, when it closes it.
    explicit EPSNEXClientStream(IXoStream* stream);
    ~EPSNEXClientStream() override;

    /// The length of the PostScript; 0 when the stream is unusable.
    uint64_t GetSectionLength() const { return fSectionEnd - fSectionStart; }
    /// Where the PostScript begins in the host stream.
    int64_t GetSectionStart() const { return fSectionStart; }

    CNEXError Read(uint64_t& count, uint8_t* buffer, uint64_t length) override;
    CNEXError Write(const uint8_t* buffer, uint64_t length) override;
    /// Not served.
    CNEXError CreateIndependentlyPositionableStream(std::unique_ptr<NEXClientPositionableStream>& stream) override;
    /// Only from the start.
    CNEXError Seek(int64_t offset, NEXPositionableStream_SeekOrigin origin) override;
    CNEXError Mark(uint64_t& position) override;

private:
    bool FindPostScriptSection();

    InterfacePtr<IXoStream> fStream;
    int64_t fSectionStart = 0;
    int64_t fSectionEnd = 0;
};
