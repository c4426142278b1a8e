/*
 * Draws a TIFF file into a caller's RGB buffer, scaled to fit and centred. Rows flow from the
 * stream through the decoder and the converter into a temporary block, and are copied to the
 * buffer at the end.
 */
#include "host/core/BossTable.h"
#include "host/images/RasterConverter.h"
#include "host/images/StreamByteSource.h"
#include "host/images/codecs/TIFFDecoder.h"
#include "sdk/images/IImportPreview.h"
#include "sdk/objects/CXoUnknown.h"

namespace {

constexpr int32_t kPreviewChannels = 3;

// The smaller of the two ratios keeps the proportions: 3000 x 1500 into 100 x 100 gives 100 x 50.
// Without mayEnlarge, a 50 x 20 image keeps its size. A side never drops below 1, so 5000 x 10
// becomes 100 x 1 although 0.2 rounds to 0.
RasterLayout FitInto(const RasterLayout& image, int32_t width, int32_t height, bool mayEnlarge)
{
    const double fit = std::min(static_cast<double>(width) / image.width, static_cast<double>(height) / image.height);
    const double scale = mayEnlarge ? fit : std::min(fit, 1.0);
    const auto scaled = [scale](int32_t side) { return std::max(static_cast<int32_t>(std::lround(side * scale)), 1); };
    return {.width = scaled(image.width),
            .height = scaled(image.height),
            .channels = kPreviewChannels,
            .colorKind = ImageColorKind::kRGB};
}

class TIFFImportPreview final : public CXoUnknown<IImportPreview> {
public:
    using CXoUnknown::CXoUnknown;

    ErrorCode CreatePreview(uint8_t* pixels, int32_t width, int32_t height, IXoStream* stream, bool mayEnlarge) override
    {
        // The converter calls the decoder and the decoder reads the source, so they are declared
        // in this order and destroyed in reverse.
        StreamByteSource source(stream);
        const std::unique_ptr<ImageDecoder> decoder = OpenTIFF(source);
        if (!decoder || width < 1 || height < 1)
            return kFailure;
        const RasterLayout& image = decoder->Description().layout;
        const RasterLayout preview = FitInto(image, width, height, mayEnlarge);
        const auto converter =
            RasterConverter::Create(image, std::bind_front(&ImageDecoder::ReadRow, decoder.get()), preview);
        // The caller may draw something else after a failure, so the buffer is touched only when all rows are good.
        const std::optional<std::vector<uint8_t>> rows = converter ? converter->ReadAllRows() : std::nullopt;
        if (!rows)
            return kFailure;

        // A 100 x 50 preview in a 100 x 100 buffer gets left 0 and top 25. An odd remainder leaves
        // the extra pixel at the right or bottom. The margins are not written, so they keep what
        // the caller put there.
        const size_t left = (width - preview.width) / 2;
        const size_t top = (height - preview.height) / 2;
        for (size_t y = 0; y < static_cast<size_t>(preview.height); ++y) {
            // The buffer has no padding between rows: each is width times three bytes long.
            std::copy_n(rows->data() + y * preview.RowBytes(), preview.RowBytes(),
                        pixels + ((top + y) * width + left) * kPreviewChannels);
        }
        return kSuccess;
    }
};

HOST_IMPLEMENTATION(TIFFImportPreview);

const BossTable kBosses{Boss(kTIFFImportBoss, kTIFFReadFormatBoss, {{IID_IIMPORTPREVIEW, Host("TIFFImportPreview")}})};

} // namespace
