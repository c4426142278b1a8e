/*
 * Recognises, reads and writes the header of a stored image: an eight-byte magic, five 32-bit
 * integers and, in the second version, two codes. Reading and writing walk one shared field list,
 * so both keep the same layout.
 */
#include "components/pageitems/eps/import/conversion/EPSImageHeader.h"

#include "sdk/streams/IXoStream.h"
#include "sdk/support/CheckedMath.h"

#include <array>

namespace {

constexpr std::string_view kFirstMagic = "EPSImage";
constexpr std::string_view kSecondMagic = "EPSImaV2";

// The order here is the order in the stream; changing it makes stored images unreadable.
std::array<int32_t*, 5> LayoutFields(EPSImageHeader& header)
{
    return {&header.rowBytes, &header.width, &header.height, &header.bitsPerComponent, &header.components};
}

int32_t Swapped(int32_t value)
{
    return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(value)));
}

// None of these values is still a depth once its bytes are swapped: 8 becomes 134217728. `Read`
// depends on this.
bool IsDepth(int32_t bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 12 || bits == 16;
}

bool IsConsistent(const EPSImageHeader& header)
{
    // Rows may be longer than their pixels need, but not shorter: 10 pixels of 3 one-bit
    // components take 30 bits, so `rowBytes` must be at least 4.
    const auto rowBits = CheckedMultiply<int64_t>(header.width, header.components, header.bitsPerComponent);
    return IsDepth(header.bitsPerComponent) && header.height > 0 && rowBits > 0 &&
           rowBits <= int64_t{header.rowBytes} * 8;
}

} // namespace

bool EPSImageHeader::HasMagic(IXoStream* stream)
{
    // Consumes the magic; a caller that wants to read the header afterwards has to seek back.
    const std::string magic = stream->ReadBytes(kFirstMagic.size());
    return magic == kFirstMagic || magic == kSecondMagic;
}

std::optional<EPSImageHeader> EPSImageHeader::Read(IXoStream* stream)
{
    const std::string magic = stream->ReadBytes(kFirstMagic.size());
    if (magic != kFirstMagic && magic != kSecondMagic)
        return std::nullopt;
    EPSImageHeader header;
    for (int32_t* field : LayoutFields(header))
        stream->XferInt32(*field);
    if (magic == kSecondMagic)
        stream->XferAll(header.colorCode, header.extraComponentCode);

    // The depth gives the byte order away. The second version's codes are taken as they stand.
    if (!IsDepth(header.bitsPerComponent))
        for (int32_t* field : LayoutFields(header))
            *field = Swapped(*field);
    return stream->IsGood() && IsConsistent(header) ? std::optional(header) : std::nullopt;
}

void EPSImageHeader::Write(IXoStream* stream)
{
    stream->Write(kFirstMagic);
    for (int32_t* field : LayoutFields(*this))
        stream->XferInt32(*field);
}
