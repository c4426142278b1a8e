// The OPI engine's image readers, each on a file of its own: TIFF, Scitex CT, the native format and EPS, DCS and DCS2.
// The first piece is the image; a further piece is a plate file, its path on its first line.
#include "fuzz/FuzzBytes.h"
#include "tests/support/MemoryOpiHost.h"

#include <cstdlib>
#include <vector>

namespace {

using enum ChannelSelector;

/// The bytes of image rows that one input may read, so that a large image that is well made does not time out.
constexpr size_t kMostBytesRead = 16 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const uint8_t choice = in.Byte();
    MemoryOpiHost host;
    host.files["/images/image"] = in.Piece();
    while (!in.Rest().empty()) {
        const std::string_view file = in.Piece();
        const size_t lineEnd = std::min(file.find('\n'), file.size());
        host.files[std::string(file.substr(0, lineEnd))] = file.substr(std::min(lineEnd + 1, file.size()));
    }
    if (choice & 0x80)
        host.allocationsLeft = choice >> 3 & 0x0F;
    const ImageReaderProcs* reader = host.readers[choice % host.readers.size()];
    const OpiReaderFileProcs& procs = host.FileProcs();
    const uint32_t flags = choice & 4 ? kImageReaderRefuseScreens : 0;

    OpiStream stream = nullptr;
    if (procs.openStream(&stream, "/images/image") != kOpiNoError)
        std::abort();
    ImageInfo* described = nullptr;
    if (reader->getFileInfo(&procs, stream, "/images/image", flags, &described) == kImageReaderNoError)
        procs.free(described);
    procs.seekStream(stream, 0);

    void* instance = nullptr;
    if (reader->open(&procs, &instance, stream, "/images/image", flags) == kImageReaderNoError) {
        ImageInfo* info = nullptr;
        if (reader->getInfo(instance, &info) == kImageReaderNoError) {
            const ChannelSelector selectors[] = {info->colorType == ImageColorType::kRGB ? kRGB : kCMYK, kBlack, kCyan,
                                                 kMagenta, kYellow};
            const ChannelSelector selector = selectors[(choice >> 3) % 5];
            const char* extra = info->extraChannelCount ? info->ExtraChannels()[0].name.View().data() : nullptr;
            const size_t rowBytes = 4 * info->ChannelBytes(info->width);
            if (rowBytes <= kMostBytesRead) {
                std::vector<uint8_t> row(rowBytes);
                const bool interleave = choice & 8, ink = choice & 16;
                for (uint32_t y = 0; y < info->height && (y + 1) * rowBytes <= kMostBytesRead; ++y) {
                    if (reader->readRows(instance, selector, y, interleave, ink, row.data()))
                        break;
                    if (extra && reader->readRows(instance, SelectExtraChannel(extra), y, false, ink, row.data()))
                        break;
                }
                // Back to the top, as the engine does for each plate.
                reader->readRows(instance, selector, 0, interleave, ink, row.data());
            }
            procs.free(info);
        }
        uint8_t* clip = nullptr;
        uint64_t clipLength = 0;
        if (reader->getClipPath(instance, &clip, &clipLength) == kImageReaderNoError)
            procs.free(clip);
        reader->close(instance);
    }
    procs.closeStream(stream);
    if (!host.IsClean())
        std::abort();
    return 0;
}
