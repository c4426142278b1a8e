/*
 * Shows the engine the PostScript part of an EPS stream as if it were a whole stream. The
 * constructor opens the stream and finds the section; after that Seek adds the section's start,
 * Mark subtracts it, and Read stops at the section's end. A stream that could not be used is
 * dropped, and the calls then fail.
 */
#include "enginebinding/EPSNEXClientStream.h"

#include "sdk/support/DOSEPSBinaryHeader.h"

EPSNEXClientStream::EPSNEXClientStream(IXoStream* stream) : fStream(InterfacePtr<IXoStream>::Share(stream))
{
    if (fStream && !(fStream->Open() && FindPostScriptSection())) {
        fStream->Close();
        fStream = nullptr;
    }
}

EPSNEXClientStream::~EPSNEXClientStream()
{
    // Still set only if the constructor opened the stream and found its section, so this matches
    // that Open.
    if (fStream)
        fStream->Close();
}

bool EPSNEXClientStream::FindPostScriptSection()
{
    const int64_t length = fStream->Length();
    std::array<uint8_t, DOSEPSBinaryHeader::kSize> head{};
    fStream->Seek(0);
    const size_t count = fStream->XferByte(head.data(), head.size());
    fStream->Seek(0);

    const auto header = DOSEPSBinaryHeader::Parse({head.data(), count});
    // A stream without a DOS header is taken whole, but one whose header has a bad checksum or
    // points outside the stream is refused.
    if (header && !(header->checksumMatches && header->postScript.FitsIn(length)))
        return false;
    fSectionStart = header ? header->postScript.offset : 0;
    fSectionEnd = header ? header->postScript.End() : length;
    // Leaves the stream at section position 0, so that a Read without a Seek begins with the
    // PostScript.
    fStream->Seek(fSectionStart);
    return true;
}

CNEXError EPSNEXClientStream::Read(uint64_t& count, uint8_t* buffer, uint64_t length)
{
    uint64_t position = 0;
    if (CNEXError error = Mark(position))
        return error;
    // The min keeps the unsigned subtraction from wrapping when the position is past the end; such
    // a read succeeds with a count of 0. In a section of 1000 bytes, asking for 200 at position
    // 900 gives 100.
    const uint64_t left = GetSectionLength() - std::min(position, GetSectionLength());
    const uint64_t wanted = std::min(length, left);
    count = fStream->XferByte(buffer, wanted);
    // The section was found to lie inside the stream, so a short transfer is never its end.
    return count == wanted && !fStream->HasFailed() ? CNEXError() : CNEXError(kNEXStreamFailed);
}

CNEXError EPSNEXClientStream::Write(const uint8_t* buffer, uint64_t length)
{
    const bool written =
        fStream && fStream->IsWriting() && fStream->Write({reinterpret_cast<const char*>(buffer), length});
    return written ? CNEXError() : CNEXError(kNEXStreamFailed);
}

CNEXError
EPSNEXClientStream::CreateIndependentlyPositionableStream(std::unique_ptr<NEXClientPositionableStream>& stream)
{
    stream = nullptr;
    return CNEXError(kNEXStreamFailed);
}

CNEXError EPSNEXClientStream::Seek(int64_t offset, NEXPositionableStream_SeekOrigin origin)
{
    int64_t target = 0;
    // Only offsets from the start are supported. With a section at 30, offset 100 seeks to 130 in
    // the stream.
    const bool moved = fStream && origin == kNEXSeekFromStart && offset >= 0 &&
                       !__builtin_add_overflow(fSectionStart, offset, &target) && fStream->Seek(target) == target;
    return moved ? CNEXError() : CNEXError(kNEXStreamFailed);
}

CNEXError EPSNEXClientStream::Mark(uint64_t& position)
{
    const int64_t absolute = fStream ? fStream->Tell() : -1;
    // Catches a missing stream, which gives -1, and a position before the section, whose negative
    // difference would become a huge unsigned number.
    if (absolute < fSectionStart)
        return CNEXError(kNEXStreamFailed);
    position = absolute - fSectionStart;
    return {};
}
