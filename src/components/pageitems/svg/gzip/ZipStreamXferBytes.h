#pragma once

#include "components/pageitems/svg/gzip/ISVGUtils.h"
#include "sdk/streams/IXferBytes.h"

#include <array>

#define ZLIB_CONST
#include <zlib.h>

/// Inflates what is read from a base stream, or deflates what is written to it. Damaged or truncated data and a short
/// write are failures, which outlast `Close`.
class ZipStreamXferBytes final : public IXferBytes {
public:
    static constexpr std::array<uint8_t, 2> kMagic{0x1F, 0x8B};

    ZipStreamXferBytes() = default;
    ZipStreamXferBytes(const ZipStreamXferBytes&) = delete;
    ZipStreamXferBytes& operator=(const ZipStreamXferBytes&) = delete;
    /// Closes the base without finishing what was written.
    ~ZipStreamXferBytes() override { LetGo(); }

    /// Keeps a reference to `base`, and reads or writes the member header when `framed` is set.
    bool Open(GzipMode mode, IXoStream* base, bool framed);
    /// Finishes what was written and closes the base.
    void Close();

    /// Stops early at the end of a member; the next call goes on with the following one.
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t, SeekMode) override { return 0; }
    void Flush() override;
    StreamState GetStreamState() const override;
    void SetEndOfStream() override {}

private:
    bool IsGoodFor(GzipMode mode) const { return fMode == mode && fState == kStreamStateGood; }
    bool Require(bool condition);
    void LetGo();

    bool StartReading();
    bool FillInput();
    uint32_t ReadNumber(int size);
    void SkipBytes(uint32_t count);
    void SkipText();
    bool ReadMagic();
    void ReadRestOfHeader();
    bool Inflate();
    void EndMember();

    bool StartWriting();
    bool WriteToBase(const uint8_t* bytes, size_t count);
    bool DrainOutput();
    void FlushOutput(int zlibFlush);
    void WriteNumber(uLong number);

    StreamState fState = kStreamStateClosed;
    z_stream fZip{};
    GzipMode fMode = kGzipRead;
    InterfacePtr<IXoStream> fBase;
    /// Compressed bytes on their way from or to the base.
    std::array<uint8_t, 1024> fBuffer{};
    /// Of the uncompressed bytes of the member so far.
    uLong fCRC = 0;
    bool fFramed = true;
};
