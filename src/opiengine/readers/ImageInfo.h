#pragma once

#include "opiengine/OpiMemory.h"
#include "opiengine/OpiText.h"

enum class ImageColorType : uint32_t {
    kUnknown,
    kBitmap,
    kGray,
    kRGB,
    /// Also any other set of inks.
    kCMYK,
};

/// The bits of `ImageInfo::processInks`.
inline constexpr uint32_t kCyanInk = 1;
inline constexpr uint32_t kMagentaInk = 2;
inline constexpr uint32_t kYellowInk = 4;
inline constexpr uint32_t kBlackInk = 8;
inline constexpr uint32_t kAllProcessInks = 15;

/// The bit of the process ink of that name, in any case; 0 for another name.
uint32_t ProcessInkNamed(std::string_view name);

/// A spot channel.
struct ImageExtraChannel {
    OpiName name;
    uint32_t kind = 1;
    std::array<double, 4> values{};
};

/// Describes an image. Its extra channels follow it in one block, so it is made by `NewImageInfo` and copied by
/// `CopyImageInfo`.
struct ImageInfo {
    ImageColorType colorType = ImageColorType::kUnknown;
    /// Pixels per inch.
    double xResolution = 0;
    double yResolution = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool hasAlpha = false;
    bool hasClipPath = false;
    /// Each reader gives this a meaning of its own.
    bool readerFlag = false;
    /// The image is drawn with a mask.
    bool masked = false;
    /// The image is itself a one-bit stencil.
    bool stencil = false;
    uint32_t processChannelCount = 0;
    uint32_t processInks = 0;
    uint32_t extraChannelCount = 0;

    std::span<ImageExtraChannel> ExtraChannels()
    {
        return {reinterpret_cast<ImageExtraChannel*>(this + 1), extraChannelCount};
    }
    std::span<const ImageExtraChannel> ExtraChannels() const
    {
        return {reinterpret_cast<const ImageExtraChannel*>(this + 1), extraChannelCount};
    }

    bool IsMonochrome() const { return colorType == ImageColorType::kBitmap || colorType == ImageColorType::kGray; }

    /// The bytes that one channel takes for so many pixels of a row.
    size_t ChannelBytes(size_t columns) const
    {
        return colorType == ImageColorType::kBitmap ? (columns + 7) / 8 : columns;
    }
};

using ImageInfoPtr = OpiOwned<ImageInfo>;

/// An empty description with so many unnamed extra channels; null without memory.
ImageInfoPtr NewImageInfo(const OpiReaderFileProcs& procs, uint32_t extraChannelCount = 0);

/// A copy with all the extra channels; null without memory.
ImageInfoPtr CopyImageInfo(const ImageInfo& info, const OpiReaderFileProcs& procs);
