/*
 * Translates between an image's stored tags and a `RasterLayout`, and copies whole tag sets.
 * Numbers are kept as four bytes, lowest first, which is the order in which `Get` reads them.
 */
#include "sdk/images/IImageAttributes.h"

#include <array>

RasterLayout IImageAttributes::GetLayout() const
{
    const ByteSpan colorMap = GetBytes(ImageTag::kColorMap);
    RasterLayout layout{.width = Get(ImageTag::kWidth),
                        .height = Get(ImageTag::kHeight),
                        .bitsPerChannel = Get(ImageTag::kBitsPerChannel),
                        .channels = Get(ImageTag::kChannelCount),
                        .colorKind = Get<ImageColorKind>(ImageTag::kColorKind),
                        .inverted = Get<bool>(ImageTag::kInverted),
                        .colorMap = {colorMap.begin(), colorMap.end()}};
    // Alpha tags count only if there are channels beyond the colour ones, as with four channels of
    // which three are colour. Otherwise the layout keeps its defaults.
    if (layout.channels > layout.ColorChannels()) {
        layout.alpha = Get<ImageAlphaKind>(ImageTag::kAlphaKind);
        layout.alphaFirst = layout.HasAlpha() && Get<bool>(ImageTag::kAlphaFirst);
    }
    return layout;
}

void IImageAttributes::SetLayout(const RasterLayout& layout)
{
    Set(ImageTag::kWidth, layout.width);
    Set(ImageTag::kHeight, layout.height);
    Set(ImageTag::kBitsPerChannel, layout.bitsPerChannel);
    Set(ImageTag::kChannelCount, layout.channels);
    Set(ImageTag::kColorKind, layout.colorKind);
    Set(ImageTag::kArrangement, ImageArrangement::kInterleaved);
    Set(ImageTag::kAlphaKind, layout.alpha);
    Set(ImageTag::kAlphaFirst, layout.alphaFirst);
    Set(ImageTag::kInverted, layout.inverted);
    // An old colour map must go, or `GetLayout` would return it with the new layout.
    if (layout.colorMap.empty())
        Remove(ImageTag::kColorMap);
    else
        SetBytes(ImageTag::kColorMap, layout.colorMap);
}

void IImageAttributes::SetNumber(ImageTag tag, int32_t number)
{
    std::array<uint8_t, sizeof number> bytes;
    // 258 becomes the bytes 2, 1, 0, 0.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(number >> 8 * i);
    SetBytes(tag, bytes);
}

InterfacePtr<IImageAttributes> CopyImageAttributes(const IImageAttributes* attributes)
{
    InterfacePtr<IImageAttributes> copy = CreateObject<IImageAttributes>(kImageAttributesBoss);
    copy->CopyFrom(attributes);
    return copy;
}
