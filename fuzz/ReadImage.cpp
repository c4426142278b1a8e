/*
 * Takes one image through a reader's table of procedures: described from the stream, opened, read
 * row by row, asked for its clipping path and closed. A step that fails skips what depends on it,
 * but an instance that opened is closed whatever the reads return. What the reader hands out is
 * freed through `procs`, so the caller's host can tell whether a block was left behind.
 */
#include "fuzz/ReadImage.h"

#include <vector>

namespace {

using enum ChannelSelector;

/// The bytes of image rows that one input may read, so that a large image that is well made does not time out.
constexpr size_t kMostBytesRead = 16 << 20;

} // namespace

void ReadImage(const ImageReaderProcs& reader, const OpiReaderFileProcs& procs, OpiStream stream, const char* path,
               uint8_t choice)
{
    const uint32_t flags = choice & 4 ? kImageReaderRefuseScreens : 0;
    ImageInfo* described = nullptr;
    if (reader.getFileInfo(&procs, stream, path, flags, &described) == kImageReaderNoError)
        procs.free(described);
    // Describing has moved the stream, and opening must find the image at its first byte.
    procs.seekStream(stream, 0);

    void* instance = nullptr;
    if (reader.open(&procs, &instance, stream, path, flags) == kImageReaderNoError) {
        ImageInfo* info = nullptr;
        if (reader.getInfo(instance, &info) == kImageReaderNoError) {
            const ChannelSelector selectors[] = {info->colorType == ImageColorType::kRGB ? kRGB : kCMYK, kBlack, kCyan,
                                                 kMagenta, kYellow};
            // Bits 3 and 4 count here and again below: a choice of 0x18 gives index 3, magenta,
            // with both `interleave` and `ink` set.
            const ChannelSelector selector = selectors[(choice >> 3) % 5];
            // Points into `info`, which must therefore outlive the last read of a row.
            const char* extra = info->extraChannelCount ? info->ExtraChannels()[0].name.View().data() : nullptr;
            const size_t rowBytes = 4 * info->ChannelBytes(info->width);
            if (rowBytes <= kMostBytesRead) {
                std::vector<uint8_t> row(rowBytes);
                const bool interleave = choice & 8, ink = choice & 16;
                // With rows of 4 MiB the limit of 16 MiB ends the loop after four. A result other
                // than zero ends it too.
                for (uint32_t y = 0; y < info->height && (y + 1) * rowBytes <= kMostBytesRead; ++y) {
                    if (reader.readRows(instance, selector, y, interleave, ink, row.data()))
                        break;
                    if (extra && reader.readRows(instance, SelectExtraChannel(extra), y, false, ink, row.data()))
                        break;
                }
                // Back to the top, as the engine does for each plate.
                reader.readRows(instance, selector, 0, interleave, ink, row.data());
            }
            procs.free(info);
        }
        uint8_t* clip = nullptr;
        uint64_t clipLength = 0;
        if (reader.getClipPath(instance, &clip, &clipLength) == kImageReaderNoError)
            procs.free(clip);
        reader.close(instance);
    }
}
