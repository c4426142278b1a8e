/*
 * Turns segments into data codewords, and those into the sequence that a symbol carries.
 * QrWriteDataBits packs the segments into one BitWriter and fills up the version's capacity;
 * QrInterleaveWithECC expects that result, with the same version and level. It cuts the data into
 * blocks, computes error correction for each on its own, and interleaves the data blocks first,
 * then the error-correction blocks.
 */
#include "components/pageitems/eps/qrcode/encoder/QrCodewords.h"

#include "components/pageitems/eps/qrcode/encoder/QrReedSolomon.h"

namespace {

constexpr int kTerminatorBits = 4;
constexpr uint8_t kPadBytes[] = {0xEC, 0x11};

using Blocks = std::vector<std::vector<uint8_t>>;

/// Packs numbers most significant bit first; the rest of the last byte is zero.
class BitWriter {
public:
    void Write(uint32_t value, int width)
    {
        for (int bit = width - 1; bit >= 0; --bit, ++fBitCount) {
            // A new byte starts at zero, so clear bits need no work and an unfinished byte is
            // already padded.
            if (fBitCount % 8 == 0)
                fBytes.push_back(0);
            fBytes.back() |= (value >> bit & 1) << (7 - fBitCount % 8);
        }
    }

    const std::vector<uint8_t>& Bytes() const { return fBytes; }

private:
    std::vector<uint8_t> fBytes;
    size_t fBitCount = 0;
};

void WriteSegment(BitWriter& out, const QrSegment& segment, QrCountClass countClass)
{
    const QrModeFormat& format = QrFormatOf(segment.mode);
    out.Write(format.indicator, kQrModeIndicatorBits);
    out.Write(uint32_t(segment.bytes.size()), format.countBits[int(countClass)]);
    // A short last group takes fewer bits: the digits 12345 become 123 in 10 bits and 45 in 7.
    for (size_t start = 0; start < segment.bytes.size(); start += format.groupLength) {
        const std::string_view group = segment.bytes.substr(start, format.groupLength);
        uint32_t value = 0;
        for (char byte : group)
            value = value * format.radix + QrCharacterValue(segment.mode, byte);
        out.Write(value, format.groupBits[group.size()]);
    }
}

/// Blocks whose lengths differ by one at most, the short ones first.
Blocks CutIntoBlocks(ByteSpan data, int count)
{
    Blocks blocks;
    for (int left = count; left > 0; --left) {
        // Dividing by the number of blocks still to cut leaves the surplus to the later ones: 62
        // bytes in 4 blocks give 15, 15, 16 and 16.
        const ByteSpan block = data.first(data.size() / left);
        blocks.emplace_back(block.begin(), block.end());
        data = data.subspan(block.size());
    }
    return blocks;
}

// Takes byte 0 of each block, then byte 1, and so on. The last block is as long as any, so it sets
// the number of rounds; there must be at least one block.
void AppendInterleaved(std::vector<uint8_t>& sequence, const Blocks& blocks)
{
    for (size_t index = 0; index < blocks.back().size(); ++index)
        for (const std::vector<uint8_t>& block : blocks)
            if (index < block.size())
                sequence.push_back(block[index]);
}

} // namespace

std::vector<uint8_t> QrWriteDataBits(QrSegmentSpan segments, QrVersion version, QrLevel level)
{
    BitWriter stream;
    for (const QrSegment& segment : segments)
        WriteSegment(stream, segment, version.CountClass());
    // If the segments fit, these four bits spill into one extra byte at most. That byte holds
    // nothing but terminator bits, so cutting it off below loses no data.
    stream.Write(0, kTerminatorBits);

    std::vector<uint8_t> codewords = stream.Bytes();
    const size_t used = codewords.size();
    // In a full symbol this drops the terminator.
    codewords.resize(version.DataCodewords(level));
    // The alternation starts with 0xEC at the first unused byte, whether its index is odd or even.
    for (size_t index = used; index < codewords.size(); ++index)
        codewords[index] = kPadBytes[(index - used) % 2];
    return codewords;
}

std::vector<uint8_t> QrInterleaveWithECC(ByteSpan data, QrVersion version, QrLevel level)
{
    const int blockCount = version.BlockCount(level);
    const QrReedSolomon code((version.TotalCodewords() - version.DataCodewords(level)) / blockCount);
    const Blocks dataBlocks = CutIntoBlocks(data, blockCount);
    Blocks eccBlocks;
    for (const std::vector<uint8_t>& block : dataBlocks)
        eccBlocks.push_back(code.ComputeECC(block));

    std::vector<uint8_t> sequence;
    AppendInterleaved(sequence, dataBlocks);
    AppendInterleaved(sequence, eccBlocks);
    return sequence;
}
