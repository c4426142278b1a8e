#include "host/metafile/mac/PICTFormat.h"

#include "host/metafile/Outlines.h"
#include "host/metafile/mac/PICTDecoder.h"

namespace Metafile {

namespace {

using namespace QuickDraw;

constexpr size_t kFileHeaderSize = 512;
constexpr uint16_t kVersion2 = 0x02FF;
constexpr int16_t kExtendedHeader = -2;

struct Header {
    /// In points.
    TDXRect frame;
    /// The same area in the picture's coordinates, which are finer at a higher resolution.
    TDXRect source;
    ByteSpan opcodes;
};

std::optional<Header> ReadHeaderAt(ByteSpan bytes, size_t start)
{
    ByteReader in(bytes);
    in.Skip(start + 2); // the low word of the size
    const TDXRect frame = ReadRect(in);
    if (in.U16BE() != kVersion || in.U16BE() != kVersion2)
        return std::nullopt;
    Header header{frame, frame, bytes.subspan(in.Position())};
    if (in.U16BE() == kHeader && in.I16BE() == kExtendedHeader) {
        in.Skip(10); // a spare word and the resolution
        if (const TDXRect source = ReadRect(in); source.Width() > 0 && source.Height() > 0)
            header.source = source;
    }
    return header;
}

std::optional<Header> ReadHeader(ByteSpan bytes)
{
    // The first bytes of a file are its writer's own, and may look like anything.
    const auto inFile = ReadHeaderAt(bytes, kFileHeaderSize);
    return inFile ? inFile : ReadHeaderAt(bytes, 0);
}

} // namespace

std::optional<TDXPoint> PICTFormat::Measure(ByteSpan bytes) const
{
    const auto header = ReadHeader(bytes);
    return header ? std::optional(TDXPoint{header->frame.Width(), header->frame.Height()}) : std::nullopt;
}

bool PICTFormat::Play(ByteSpan bytes, Player& player) const
{
    const Header header = ReadHeader(bytes).value();
    PICTDecoder decoder(player, MapOnto(header.source, {0, 0, header.frame.Width(), header.frame.Height()}));
    for (ByteReader in(header.opcodes); in.Ok() && player.GoesOn(in.Position(), bytes.size());) {
        const uint16_t opcode = in.U16BE();
        if (opcode == kEndOfPicture)
            return true;
        decoder.Play(opcode, in);
        in.Skip(in.Position() % 2);
    }
    return false;
}

} // namespace Metafile
