/*
 * Finds where a selector's channels start in an image, and makes the basic description of an image
 * without spot channels.
 */
#include "opiengine/readers/ChannelDelivery.h"

std::optional<uint32_t> FirstChannel(ChannelSelector selector, ImageColorType type)
{
    // Outside CMYK a single selector fits: `kRGB` for RGB and `kBlack` for every other type.
    // Asking a gray image for `kCyan` gives nothing.
    if (type != ImageColorType::kCMYK) {
        const ChannelSelector only = type == ImageColorType::kRGB ? ChannelSelector::kRGB : ChannelSelector::kBlack;
        return selector == only ? std::optional(0u) : std::nullopt;
    }
    switch (selector) {
    case ChannelSelector::kCMYK:
    case ChannelSelector::kCyan:
        return 0;
    case ChannelSelector::kMagenta:
        return 1;
    case ChannelSelector::kYellow:
        return 2;
    case ChannelSelector::kBlack:
        return 3;
    default:
        return std::nullopt;
    }
}

ImageInfoPtr NewProcessImageInfo(const OpiReaderFileProcs& procs, ImageColorType type, uint32_t width, uint32_t height)
{
    ImageInfoPtr info = NewImageInfo(procs);
    if (!info)
        return info;
    info->colorType = type;
    info->width = width;
    info->height = height;
    // Other types keep the channel count and inks that `NewImageInfo` gave them.
    if (type == ImageColorType::kCMYK) {
        info->processChannelCount = 4;
        info->processInks = kAllProcessInks;
    }
    return info;
}
