/*
 * Decodes PNG files through libpng, row by row where possible. Start creates a fresh reader, sets
 * up the transformations and describes the rows as they will be delivered, not as they are stored.
 * ReadNextRow passes rows of a plain file straight through, whereas an interlaced one is decoded
 * whole at the first row and then copied out. Errors leave libpng by the long jump in Fail and
 * turn into false in Guarded.
 */
#include "host/images/codecs/PNGDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <png.h>

namespace {

constexpr size_t kSignatureSize = 8;
constexpr size_t kMaxChunkBytes = 16 << 20;
constexpr uint64_t kBestDeflateRatio = 1032;
// Giving a 1-bit palette its colours and alpha makes a pixel 32 bits.
constexpr uint64_t kMaxExpansion = 32;
constexpr double kMetresPerInch = 0.0254;

class PNGDecoder final : public SequentialDecoder {
public:
    explicit PNGDecoder(ByteSource& source) : fSource(source) {}
    PNGDecoder(const PNGDecoder&) = delete;
    PNGDecoder& operator=(const PNGDecoder&) = delete;
    ~PNGDecoder() override { Stop(); }

    bool Start() override
    {
        Stop();
        fOffset = 0;
        fRowsDelivered = 0;
        // A reader that could not be created is null; the next two calls accept that and leave
        // fInfo null too, so testing fInfo covers both before Guarded touches the reader.
        fReader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, [](png_structp, png_const_charp) {});
        // No release function is given, so libpng uses free, which matches the malloc in Allocate.
        png_set_mem_fn(fReader, nullptr, Allocate, nullptr);
        fInfo = png_create_info_struct(fReader);
        const bool hasHeader = fInfo && Guarded([this] {
                                   png_set_read_fn(fReader, this, ReadInput);
                                   png_read_info(fReader, fInfo);
                                   // Expanding turns palette indices with transparency into RGBA,
                                   // so ReadPalette is then skipped. A palette without
                                   // transparency keeps its indices and gets a colour map.
                                   if (png_get_valid(fReader, fInfo, PNG_INFO_tRNS))
                                       png_set_expand(fReader);
                                   fPasses = png_set_interlace_handling(fReader);
                                   // Brings fInfo in line with the transformations requested
                                   // above. Describe must come after it, or it would report the
                                   // stored format.
                                   png_read_update_info(fReader, fInfo);
                               });
        return hasHeader && Describe();
    }

private:
    void Stop() { png_destroy_read_struct(&fReader, &fInfo, nullptr); }

    bool ReadNextRow(std::span<uint8_t> row) override
    {
        if (fPasses == 1)
            return Guarded([&] { png_read_row(fReader, row.data(), nullptr); });
        if (fRowsDelivered == 0 && !ReadAllPasses())
            return false;
        // Rows lie in fWholeImage without gaps, so row.size() must equal the RowBytes used by
        // ReadAllPasses.
        std::copy_n(fWholeImage.data() + fRowsDelivered++ * row.size(), row.size(), row.data());
        return true;
    }

    bool ReadAllPasses()
    {
        const RasterLayout& layout = fDescription.layout;
        const uint64_t size = layout.RowBytes() * layout.height;
        // Refuses a size that the file could not inflate to, before memory is reserved. The
        // divisor is 1032 * 32 = 33024, so an image of 33,024,000 bytes needs a file of at least
        // 1000 bytes.
        if (size > kMaxImageBlockBytes || size / (kBestDeflateRatio * kMaxExpansion) > fSource.Size())
            return false;
        fWholeImage.assign(size, 0);
        return Guarded([&] {
            // Each pass adds its own pixels to rows that already hold those of earlier passes, so
            // the buffer has to survive from pass to pass.
            for (int pass = 0; pass < fPasses; ++pass) {
                for (int32_t y = 0; y < layout.height; ++y)
                    png_read_row(fReader, &fWholeImage[y * layout.RowBytes()], nullptr);
            }
        });
    }

    bool Describe()
    {
        const png_byte type = png_get_color_type(fReader, fInfo);
        RasterLayout& layout = fDescription.layout;
        // Assigning the whole layout also empties the colour map, to which ReadPalette appends
        // when Start runs again.
        layout = {.width = static_cast<int32_t>(png_get_image_width(fReader, fInfo)),
                  .height = static_cast<int32_t>(png_get_image_height(fReader, fInfo)),
                  .bitsPerChannel = png_get_bit_depth(fReader, fInfo),
                  .channels = png_get_channels(fReader, fInfo),
                  .colorKind = type & PNG_COLOR_MASK_COLOR ? ImageColorKind::kRGB : ImageColorKind::kGray,
                  .alpha = type & PNG_COLOR_MASK_ALPHA ? ImageAlphaKind::kStraight : ImageAlphaKind::kNone};
        if (type == PNG_COLOR_TYPE_PALETTE)
            ReadPalette();
        ReadResolution();
        ReadProfile();
        // png_read_row gets a bare pointer and writes as many bytes as libpng computed, so a
        // differing RowBytes would overrun the row.
        return layout.IsSound() && layout.RowBytes() == png_get_rowbytes(fReader, fInfo);
    }

    void ReadPalette()
    {
        png_colorp palette = nullptr;
        int count = 0;
        png_get_PLTE(fReader, fInfo, &palette, &count);
        std::vector<uint8_t>& map = fDescription.layout.colorMap;
        for (const png_color& color : std::span(palette, count))
            map.insert(map.end(), {color.red, color.green, color.blue});
    }

    void ReadResolution()
    {
        const png_uint_32 x = png_get_x_pixels_per_meter(fReader, fInfo);
        const png_uint_32 y = png_get_y_pixels_per_meter(fReader, fInfo);
        if (x == 0 || y == 0)
            return;
        // Whole pixels per metre only come near the resolution that was meant.
        fDescription.xResolution = std::round(x * kMetresPerInch * 10) / 10;
        fDescription.yResolution = std::round(y * kMetresPerInch * 10) / 10;
    }

    void ReadProfile()
    {
        png_charp name = nullptr;
        int compression = 0;
        png_bytep bytes = nullptr;
        png_uint_32 length = 0;
        // The bytes belong to fInfo, so they are copied before Stop can release them.
        if (png_get_iCCP(fReader, fInfo, &name, &compression, &bytes, &length))
            fDescription.profile.assign(bytes, bytes + length);
    }

    /// The library leaves by a long jump, so `calls` must own nothing.
    template <class Calls>
    bool Guarded(Calls calls)
    {
        if (setjmp(png_jmpbuf(fReader)))
            return false;
        calls();
        return true;
    }

    [[noreturn]] static void Fail(png_structp reader, png_const_charp) { png_longjmp(reader, 1); }

    /// The library would reserve whatever length a chunk claims.
    static png_voidp Allocate(png_structp, png_alloc_size_t size)
    {
        // Null counts as being out of memory. The limit holds for row buffers as well as for
        // chunks.
        return size <= kMaxChunkBytes ? std::malloc(size) : nullptr;
    }

    static void ReadInput(png_structp reader, png_bytep bytes, size_t count)
    {
        // libpng has no notion of a partial read, so a short one has to end in an error.
        auto& self = *static_cast<PNGDecoder*>(png_get_io_ptr(reader));
        if (self.fSource.ReadAt(self.fOffset, {bytes, count}) != count)
            png_error(reader, "The file ends early");
        self.fOffset += count;
    }

    ByteSource& fSource;
    uint64_t fOffset = 0;
    png_structp fReader = nullptr;
    png_infop fInfo = nullptr;
    int fPasses = 1;
    /// An interlaced file has no row complete before its last pass.
    std::vector<uint8_t> fWholeImage;
    size_t fRowsDelivered = 0;
};

} // namespace

std::unique_ptr<ImageDecoder> OpenPNG(ByteSource& source)
{
    auto decoder = std::make_unique<PNGDecoder>(source);
    return decoder->Start() ? std::move(decoder) : nullptr;
}

bool HasPNGSignature(std::span<const uint8_t> head)
{
    // The length is tested first because png_sig_cmp reads all eight bytes.
    return head.size() >= kSignatureSize && png_sig_cmp(head.data(), 0, kSignatureSize) == 0;
}
