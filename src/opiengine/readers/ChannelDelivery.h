// What the readers of raster files share: which channels a selector means, and how a row is put together from them.
#pragma once

#include "opiengine/readers/BufferedFileReader.h"
#include "opiengine/readers/ImageReader.h"
#include "opiengine/readers/RowRoutines.h"

/// The size of the file buffer of each of so many planes that are read in turn.
constexpr uint32_t PlaneBufferSize(uint32_t planes)
{
    return planes == 1 ? 256 << 10 : 64 << 10;
}

/// The first channel that a selector means in an image whose channels lie in their usual order; nothing when an image
/// of that type lacks them.
std::optional<uint32_t> FirstChannel(ChannelSelector selector, ImageColorType type);

/// A description of an image without spot channels; null without memory.
ImageInfoPtr NewProcessImageInfo(const OpiReaderFileProcs& procs, ImageColorType type, uint32_t width, uint32_t height);

/// Answers a request from `line`, which `readLine(channel)` fills for each channel of the selector, from `first` on.
template <class ReadLine>
ImageReaderCode DeliverChannels(const RowRequest& request, uint32_t first, ByteSpan line, bool invert,
                                ReadLine readLine)
{
    const uint32_t count = ComponentCount(request.selector);
    for (uint32_t index = 0; index < count; ++index) {
        if (const ImageReaderCode code = readLine(first + index))
            return code;
        uint8_t* dest = request.dest + (request.interleave ? index : index * line.size());
        CopyStrided(dest, request.interleave ? count : 1, line.data(), 1, line.size(), invert);
    }
    return kImageReaderNoError;
}
