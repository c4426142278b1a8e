/*
 * Searches the image editor's resource blocks, which lie one after another without an index.
 * `FindBlock` walks them from the start for both public functions. For the clipping path, one
 * block gives a name, and a second walk finds the path block that bears it.
 */
#include "sdk/images/RXResources.h"

namespace {

constexpr uint16_t kFirstPathResource = 2000;
constexpr uint16_t kClipPathNameResource = 2999;

struct Block {
    uint32_t type = 0;
    uint16_t id = 0;
    ByteSpan name;
    ByteSpan data;
};

template <class Test>
std::optional<Block> FindBlock(ByteSpan resources, Test matches)
{
    for (ByteReader in(resources); in.Remaining() > 0;) {
        Block block{.type = in.U32BE(), .id = in.U16BE(), .name = in.Bytes(in.U8())};
        // The length byte and the name together take an even number of bytes: a name of 4 is
        // followed by one pad byte, a name of 3 by none.
        in.Skip(1 - block.name.size() % 2);
        block.data = in.Bytes(in.U32BE());
        if (in.Ok() && matches(block))
            return block;
        in.Skip(block.data.size() % 2);
    }
    return std::nullopt;
}

} // namespace

std::optional<ByteSpan> GetRXResource(ByteSpan resources, uint32_t type, uint16_t id)
{
    const auto found = FindBlock(resources, [&](const Block& block) { return block.type == type && block.id == id; });
    return found ? std::optional(found->data) : std::nullopt;
}

void ConvertRXResourcesToXoTags(ByteSpan resources, IImageAttributes* attributes)
{
    ByteReader in(GetRXResource(resources, kRXResourceType, kClipPathNameResource).value_or(ByteSpan()));
    const ByteSpan name = in.Bytes(in.U8());
    const auto path = FindBlock(resources, [&](const Block& block) {
        return block.type == kRXResourceType && block.id >= kFirstPathResource && block.id < kClipPathNameResource &&
               AsText(block.name) == AsText(name);
    });
    // Without a name block the reader is empty, so reading the length fails and the attributes
    // stay as they were.
    if (!in.Ok() || !path)
        return;
    attributes->SetBytes(ImageTag::kClipPath, path->data);
    attributes->SetBytes(ImageTag::kClipPathName, name);
}
