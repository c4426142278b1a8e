#include "opiengine/readers/TiffLZW.h"

namespace {

constexpr uint32_t kClearCode = 256;
constexpr uint32_t kEndCode = 257;
constexpr uint32_t kFirstStringCode = 258;
constexpr uint32_t kCodeLimit = 4096;

class CodeReader {
public:
    explicit CodeReader(ByteSpan source) : fIn(source) {}

    /// The next code while the table has `nextFree` entries; the end code once the bytes run out.
    uint32_t Read(uint32_t nextFree)
    {
        // TIFF widens its codes one entry early.
        const int width = std::min<int>(std::bit_width(nextFree + 1), 12);
        for (; fBitCount < width; fBitCount += 8)
            fBits = fBits << 8 | fIn.U8();
        fBitCount -= width;
        return fIn.Ok() ? fBits >> fBitCount & ((1u << width) - 1) : kEndCode;
    }

private:
    ByteReader fIn;
    uint32_t fBits = 0;
    int fBitCount = 0;
};

/// Every string of the table has been written before, so the table only says where.
struct OutputRun {
    size_t start = 0;
    size_t length = 0;
};

} // namespace

ImageReaderCode DecodeTiffLZW(ByteSpan source, std::span<uint8_t> dest)
{
    CodeReader codes(source);
    uint32_t nextFree = kFirstStringCode;
    if (codes.Read(nextFree) != kClearCode)
        return kImageReaderCorrupt;

    std::array<OutputRun, kCodeLimit> strings;
    OutputRun previous;
    for (size_t written = 0; written < dest.size(); written += previous.length) {
        const uint32_t code = codes.Read(nextFree);
        if (code == kClearCode) {
            nextFree = kFirstStringCode;
            previous = {};
            continue;
        }
        if (previous.length != 0 && nextFree < kCodeLimit)
            strings[nextFree++] = {previous.start, previous.length + 1};
        if (code < kClearCode) {
            dest[written] = static_cast<uint8_t>(code);
            previous = {written, 1};
            continue;
        }
        if (code == kEndCode || code >= nextFree || strings[code].length > dest.size() - written)
            return kImageReaderCorrupt;
        // The newest string ends in its own first byte, so the copy must go byte by byte.
        const OutputRun string = strings[code];
        for (size_t i = 0; i < string.length; ++i)
            dest[written + i] = dest[string.start + i];
        previous = {written, string.length};
    }
    const uint32_t next = codes.Read(nextFree);
    return next == kEndCode || next == kClearCode ? kImageReaderNoError : kImageReaderCorrupt;
}
