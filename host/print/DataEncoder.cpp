/*
 * Bytes pass through zlib, gather four at a time in fGroup and leave as lines of base-85 digits.
 * Only the destructor finishes the stream and writes the end mark, so an encoder must be gone
 * before anything else is written to the same job.
 */
#include "host/print/DataEncoder.h"

#include <array>

namespace {

constexpr size_t kGroupBytes = 4;
constexpr size_t kLineLength = 120;
constexpr uint32_t kBase = 85;

} // namespace

DataEncoder::DataEncoder(PostScriptWriter& out) : fOut(out)
{
    if (deflateInit(&fDeflater, Z_BEST_SPEED) != Z_OK)
        throw std::bad_alloc();
}

DataEncoder::~DataEncoder()
{
    Deflate({}, Z_FINISH);
    deflateEnd(&fDeflater);
    if (fGroupSize > 0)
        EncodeGroup();
    fOut.Line(" {}~>", fLine);
}

void DataEncoder::Deflate(std::span<const uint8_t> bytes, int flush)
{
    std::array<uint8_t, 1 << 14> packed;
    fDeflater.next_in = const_cast<uint8_t*>(bytes.data());
    fDeflater.avail_in = uInt(bytes.size());
    // A full buffer can mean that zlib holds more output, so it is called until it leaves room.
    do {
        fDeflater.next_out = packed.data();
        fDeflater.avail_out = packed.size();
        deflate(&fDeflater, flush);
        for (const uint8_t byte : std::span(packed).first(packed.size() - fDeflater.avail_out)) {
            fGroup |= uint32_t(byte) << 8 * (kGroupBytes - ++fGroupSize);
            if (fGroupSize == kGroupBytes)
                EncodeGroup();
        }
    } while (fDeflater.avail_out == 0);
}

void DataEncoder::EncodeGroup()
{
    char digits[kGroupBytes + 1];
    // Five divisions also bring fGroup to zero for the next group, since 85^5 exceeds 2^32.
    for (size_t place = sizeof digits; place-- > 0; fGroup /= kBase)
        digits[place] = char('!' + fGroup % kBase);
    // A short last group of n bytes gets n + 1 digits: a lone byte 1 makes 0x01000000 and is
    // written as !<.
    fLine.append(digits, std::exchange(fGroupSize, 0) + 1);
    // The leading space keeps a line from looking like a comment.
    if (fLine.size() >= kLineLength)
        fOut.Line(" {}", std::exchange(fLine, {}));
}
