/*
 * Builds and copies image descriptions as one block, the extra channels right behind the
 * structure, from the file procedures' memory.
 */
#include "opiengine/readers/ImageInfo.h"

// `ExtraChannels` starts at `this + 1`, which is aligned for a channel only if this holds.
static_assert(sizeof(ImageInfo) % alignof(ImageExtraChannel) == 0);

uint32_t ProcessInkNamed(std::string_view name)
{
    constexpr std::pair<std::string_view, uint32_t> kInks[] = {
        {"Cyan", kCyanInk}, {"Magenta", kMagentaInk}, {"Yellow", kYellowInk}, {"Black", kBlackInk}};
    for (const auto& [inkName, bit] : kInks) {
        if (OpiEqualNoCase(name, inkName))
            return bit;
    }
    return 0;
}

ImageInfoPtr NewImageInfo(const OpiReaderFileProcs& procs, uint32_t extraChannelCount)
{
    void* block = procs.alloc(sizeof(ImageInfo) + extraChannelCount * sizeof(ImageExtraChannel));
    if (!block)
        return nullptr;
    ImageInfoPtr info(new (block) ImageInfo{.extraChannelCount = extraChannelCount}, {procs.free});
    // The channels must be constructed before anything is assigned to them, as `CopyImageInfo`
    // does; the structure's own assignment does not reach them.
    std::uninitialized_value_construct_n(info->ExtraChannels().data(), extraChannelCount);
    return info;
}

ImageInfoPtr CopyImageInfo(const ImageInfo& info, const OpiReaderFileProcs& procs)
{
    ImageInfoPtr copy = NewImageInfo(procs, info.extraChannelCount);
    if (copy) {
        *copy = info;
        std::copy_n(info.ExtraChannels().data(), info.extraChannelCount, copy->ExtraChannels().data());
    }
    return copy;
}
