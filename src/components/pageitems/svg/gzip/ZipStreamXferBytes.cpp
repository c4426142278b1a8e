/*
 * Converts between plain bytes and gzip or bare deflate data on a base stream, in one direction
 * per Open. Reading parses the header, inflates through a shared buffer, checks each member's
 * trailer and goes on with a member that follows. Writing sends the header at once, deflates into
 * the same buffer and adds the trailer in Close. Steps report through Require, whose failure state
 * stops further work and outlasts closing.
 */
#include "components/pageitems/svg/gzip/ZipStreamXferBytes.h"

#include <algorithm>
#include <limits>

namespace {

/// Negative, for deflate data without zlib's own wrapper.
constexpr int kWindowBits = -15;
constexpr int kMemoryLevel = 8;

// Bits of the header's flag byte. The reserved ones make the header unreadable; bit 0x01 is in
// neither group and has no effect.
enum HeaderFlag : uint32_t {
    kHasHeaderCRC = 0x02,
    kHasExtraField = 0x04,
    kHasName = 0x08,
    kHasComment = 0x10,
    kReservedFlags = 0xE0
};

// Four bytes of time, one of extra flags and one for the operating system.
constexpr uint32_t kTimeAndOriginSize = 6;
constexpr uint8_t kOperatingSystem = 0x0B;

/// As much of a request as zlib takes at once.
uInt Portion(int64_t count)
{
    return static_cast<uInt>(std::min<int64_t>(count, std::numeric_limits<uInt>::max()));
}

} // namespace

bool ZipStreamXferBytes::Open(GzipMode mode, IXoStream* base, bool framed)
{
    // Finishes and releases an earlier use, whose zlib state would otherwise be overwritten.
    Close();
    fMode = mode;
    fFramed = framed;
    fBase = InterfacePtr<IXoStream>::Share(base);
    fState = kStreamStateGood;
    fCRC = 0;
    if (base && base->GetStreamState() == kStreamStateClosed)
        base->Open();
    if (!Require(base && base->IsGood() && (mode == kGzipWrite ? StartWriting() : StartReading())))
        LetGo();
    return fState == kStreamStateGood;
}

// The order is that of the format: the rest of the deflate data, the checksum, then the length of
// the plain data. Bare data gets no trailer. A second call finds no base and does nothing.
void ZipStreamXferBytes::Close()
{
    FlushOutput(Z_FINISH);
    if (IsGoodFor(kGzipWrite) && fFramed) {
        WriteNumber(fCRC);
        WriteNumber(fZip.total_in);
    }
    LetGo();
}

StreamState ZipStreamXferBytes::GetStreamState() const
{
    // The base meets its end while the last block of input is still to be inflated.
    if (fState != kStreamStateGood || fBase->GetStreamState() == kStreamStateEOF)
        return fState;
    return fBase->GetStreamState();
}

/// Fails the stream unless the condition holds; answers whether the stream is still good.
bool ZipStreamXferBytes::Require(bool condition)
{
    if (!condition)
        fState = kStreamStateFailure;
    return fState == kStreamStateGood;
}

void ZipStreamXferBytes::LetGo()
{
    if (!fBase)
        return;
    if (fMode == kGzipWrite)
        deflateEnd(&fZip);
    else
        inflateEnd(&fZip);
    fZip = {};
    if (fBase->GetStreamState() != kStreamStateClosed)
        fBase->Close();
    // Looked at after the base is closed, so that an error from its closing counts too. A failure
    // is kept and not turned into a plain closed state.
    fState = fState == kStreamStateFailure || fBase->HasFailed() ? kStreamStateFailure : kStreamStateClosed;
    fBase = nullptr;
}

bool ZipStreamXferBytes::StartReading()
{
    if (!fBase->IsReading() || inflateInit2(&fZip, kWindowBits) != Z_OK)
        return false;
    // Bare data has no header, so its first byte already goes to zlib.
    if (fFramed && Require(ReadMagic()))
        ReadRestOfHeader();
    return fState == kStreamStateGood;
}

/// Whether any input is left.
bool ZipStreamXferBytes::FillInput()
{
    // Refills only an empty buffer. What zlib leaves over after a member is the trailer and
    // perhaps the next header, and must still be read.
    if (fZip.avail_in == 0) {
        fZip.next_in = fBuffer.data();
        fZip.avail_in = Portion(fBase->XferByte(fBuffer.data(), fBuffer.size()));
    }
    return fZip.avail_in != 0;
}

/// A little-endian number of the framing. Bytes that are missing count as 0 and fail the stream.
uint32_t ZipStreamXferBytes::ReadNumber(int size)
{
    uint32_t number = 0;
    // The bytes 0x34, 0x12 give 0x1234. Input is taken straight from zlib's own counters, so
    // framing and deflate data can follow each other within one buffer.
    for (int i = 0; i < size && Require(FillInput()); ++i, --fZip.avail_in)
        number |= uint32_t{*fZip.next_in++} << 8 * i;
    return number;
}

void ZipStreamXferBytes::SkipBytes(uint32_t count)
{
    while (count-- > 0 && fState == kStreamStateGood)
        ReadNumber(1);
}

void ZipStreamXferBytes::SkipText()
{
    // Ends on text without a final zero as well: at the end of the input ReadNumber gives 0 and
    // fails the stream.
    while (ReadNumber(1) != 0) {
    }
}

bool ZipStreamXferBytes::ReadMagic()
{
    // Asks FillInput first, so the end of the data gives false without failing the stream.
    // EndMember needs that to tell a regular end from a further member.
    return std::all_of(kMagic.begin(), kMagic.end(),
                       [this](uint8_t expected) { return FillInput() && ReadNumber(1) == expected; });
}

void ZipStreamXferBytes::ReadRestOfHeader()
{
    const uint32_t method = ReadNumber(1);
    const uint32_t flags = ReadNumber(1);
    if (!Require(method == Z_DEFLATED && !(flags & kReservedFlags)))
        return;
    // The optional fields have no marks of their own and must be passed in this order, or the
    // deflate data would be looked for in the wrong place.
    SkipBytes(kTimeAndOriginSize);
    // The field starts with its own length in two bytes.
    if (flags & kHasExtraField)
        SkipBytes(ReadNumber(2));
    if (flags & kHasName)
        SkipText();
    if (flags & kHasComment)
        SkipText();
    if (flags & kHasHeaderCRC)
        SkipBytes(2);
}

// May deliver less than was asked for, as it stops at the end of a member. For a positive count, 0
// means the end of the data or a failure.
int64_t ZipStreamXferBytes::Read(void* buffer, int64_t count)
{
    uInt delivered = 0;
    // An empty member must not look like the end of the data.
    while (count > 0 && delivered == 0 && IsGoodFor(kGzipRead)) {
        fZip.next_out = static_cast<Bytef*>(buffer);
        fZip.avail_out = Portion(count);
        const bool memberEnded = Inflate();
        delivered = Portion(count) - fZip.avail_out;
        // The checksum must take in these bytes before EndMember compares it.
        fCRC = crc32(fCRC, static_cast<const Bytef*>(buffer), delivered);
        if (memberEnded)
            EndMember();
    }
    return delivered;
}

/// Fills the output area as far as the member goes, and answers whether it has ended.
bool ZipStreamXferBytes::Inflate()
{
    int result = Z_OK;
    while (result == Z_OK && fZip.avail_out != 0) {
        // Without input zlib still delivers what it holds, and then reports that it is stuck.
        FillInput();
        result = inflate(&fZip, Z_NO_FLUSH);
    }
    // Data that breaks off in the middle of a member ends here: zlib can go no further without
    // input, returns neither code, and the stream fails.
    Require(result == Z_OK || result == Z_STREAM_END);
    return result == Z_STREAM_END;
}

void ZipStreamXferBytes::EndMember()
{
    // The checksum is stored before the length, and the order of evaluation keeps to that. The
    // length is compared in its low 32 bits, so 4,294,967,301 bytes match a stored 5.
    if (fFramed && !Require(ReadNumber(4) == fCRC && ReadNumber(4) == static_cast<uint32_t>(fZip.total_out)))
        return;
    // Bytes that do not begin with the magic end the data without a failure.
    if (fFramed && ReadMagic()) {
        ReadRestOfHeader();
        // Sets zlib's total back to 0, as the next trailer counts its own member only. The input
        // still in the buffer is kept.
        inflateReset(&fZip);
        fCRC = 0;
    } else if (Require(!fBase->HasFailed())) {
        fState = kStreamStateEOF;
    }
}

bool ZipStreamXferBytes::StartWriting()
{
    // The flag byte is 0, so no optional field follows, and the time is left at 0.
    constexpr uint8_t kHeader[] = {kMagic[0], kMagic[1], Z_DEFLATED, 0, 0, 0, 0, 0, 0, kOperatingSystem};
    if (!fBase->IsWriting() ||
        deflateInit2(&fZip, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    fZip.next_out = fBuffer.data();
    fZip.avail_out = Portion(fBuffer.size());
    return !fFramed || WriteToBase(kHeader, sizeof kHeader);
}

bool ZipStreamXferBytes::WriteToBase(const uint8_t* bytes, size_t count)
{
    return Require(fBase->Write({reinterpret_cast<const char*>(bytes), count}));
}

/// Writes what the output area holds and starts it over.
bool ZipStreamXferBytes::DrainOutput()
{
    // Worked out before the counters start over, since it is their difference that tells how much
    // is waiting.
    const size_t pending = fBuffer.size() - fZip.avail_out;
    fZip.next_out = fBuffer.data();
    fZip.avail_out = Portion(fBuffer.size());
    return WriteToBase(fBuffer.data(), pending);
}

int64_t ZipStreamXferBytes::Write(const void* buffer, int64_t count)
{
    if (count <= 0 || !IsGoodFor(kGzipWrite))
        return 0;
    fZip.next_in = static_cast<const Bytef*>(buffer);
    fZip.avail_in = Portion(count);
    while (fZip.avail_in != 0 && fState == kStreamStateGood) {
        // A full output area is written out first, because deflate without room makes no progress
        // and would not return Z_OK.
        if (fZip.avail_out != 0 || DrainOutput())
            Require(deflate(&fZip, Z_NO_FLUSH) == Z_OK);
    }
    // If 30 of 100 bytes are left after a failure, 70 were accepted. The counter is cleared so
    // that a later flush does not read from the caller's buffer, which may be gone by then.
    const uInt accepted = Portion(count) - std::exchange(fZip.avail_in, 0);
    fCRC = crc32(fCRC, static_cast<const Bytef*>(buffer), accepted);
    return accepted;
}

void ZipStreamXferBytes::Flush()
{
    FlushOutput(Z_SYNC_FLUSH);
}

void ZipStreamXferBytes::FlushOutput(int zlibFlush)
{
    if (!IsGoodFor(kGzipWrite))
        return;
    // DrainOutput stands before the test of done, so the last piece is written too. A filled
    // output area means that zlib may hold more, and the loop goes round again.
    for (bool done = false; DrainOutput() && !done;) {
        const int result = deflate(&fZip, zlibFlush);
        done = result != Z_OK || fZip.avail_out != 0;
    }
    fBase->Flush();
}

/// Writes the low 32 bits, little-endian.
void ZipStreamXferBytes::WriteNumber(uLong number)
{
    // 0x12345678 is written as 78 56 34 12.
    const uint8_t bytes[] = {uint8_t(number), uint8_t(number >> 8), uint8_t(number >> 16), uint8_t(number >> 24)};
    WriteToBase(bytes, sizeof bytes);
}
