/*
 * Decodes JPEG data through libjpeg, one row per call, from a ByteSource read in buffered pieces.
 * OpenJPEG hands out a decoder once Start has parsed the header and filled in the description;
 * decompression proper waits for the first ReadNextRow. Library errors leave through the long jump
 * in Fail and come back as false from Guarded, so the calls that read data run inside it. Start
 * may run again: it drops the library state and the read position, and decoding begins anew at the
 * first row.
 */
#include "host/images/codecs/JPEGDecoder.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Each scan of a progressive file costs a pass over the whole image, however short the scan is.
constexpr int kMaxScans = 100;
constexpr int kProfileMarker = JPEG_APP0 + 2;

class JPEGDecoder final : public SequentialDecoder {
public:
    explicit JPEGDecoder(ByteSource& source) : fSource(source)
    {
        // jpeg_std_error fills in the whole table, so the two replacements must follow it.
        // jpeg_create_decompress clears fInfo except for err and client_data, which is why these
        // are set once here and the rest in Start.
        fInfo.err = jpeg_std_error(&fErrors);
        fInfo.client_data = this;
        fErrors.error_exit = Fail;
        fErrors.emit_message = NoteMessage;
    }
    JPEGDecoder(const JPEGDecoder&) = delete;
    JPEGDecoder& operator=(const JPEGDecoder&) = delete;
    ~JPEGDecoder() override { jpeg_destroy_decompress(&fInfo); }

    bool Start() override
    {
        jpeg_destroy_decompress(&fInfo);
        fOffset = 0;
        // An empty buffer makes the library call FillInput for its first byte, which then reads
        // from offset 0.
        fInput.bytes_in_buffer = 0;
        fDecompressing = false;
        const bool hasHeader = Guarded([this] {
            jpeg_create_decompress(&fInfo);
            fInfo.mem->max_memory_to_use = 2 * kMaxImageBlockBytes;
            fInfo.src = &fInput;
            fInfo.progress = &fProgress;
            // Markers are dropped unless they are asked for before the header is read, and
            // ReadProfile needs these.
            jpeg_save_markers(&fInfo, kProfileMarker, 0xFFFF);
            jpeg_read_header(&fInfo, TRUE);
        });
        return hasHeader && Describe();
    }

private:
    bool ReadNextRow(std::span<uint8_t> row) override
    {
        return Guarded([this, samples = row.data()]() mutable {
            // For a file of several scans this first call reads them all, with LimitScans
            // watching.
            if (!fDecompressing)
                fDecompressing = jpeg_start_decompress(&fInfo);
            jpeg_read_scanlines(&fInfo, &samples, 1);
        });
    }

    bool Describe()
    {
        const int components = fInfo.num_components;
        // jpeg_read_header picks gray, RGB or CMYK output for 1, 3 or 4 components, so the count
        // settles the kind.
        const ImageColorKind kind = components == 1   ? ImageColorKind::kGray
                                    : components == 3 ? ImageColorKind::kRGB
                                    : components == 4 ? ImageColorKind::kCMYK
                                                      : ImageColorKind::kUnknown;
        fDescription.layout = {.width = static_cast<int32_t>(fInfo.image_width),
                               .height = static_cast<int32_t>(fInfo.image_height),
                               .channels = components,
                               .colorKind = kind};
        // Unit 0 gives an aspect ratio, not a resolution. Unit 1 counts per inch, unit 2 per
        // centimetre: 118 becomes 118 * 2.54 = 299.72.
        if (fInfo.density_unit != 0 && fInfo.X_density != 0 && fInfo.Y_density != 0) {
            const double unitsPerInch = fInfo.density_unit == 1 ? 1 : 2.54;
            fDescription.xResolution = fInfo.X_density * unitsPerInch;
            fDescription.yResolution = fInfo.Y_density * unitsPerInch;
        }
        ReadProfile();
        return fDescription.layout.IsSound();
    }

    void ReadProfile()
    {
        JOCTET* bytes = nullptr;
        unsigned length = 0;
        // The result is ignored: a missing or broken profile leaves null and 0, so the profile
        // ends up empty and the image still opens.
        Guarded([&] { jpeg_read_icc_profile(&fInfo, &bytes, &length); });
        const std::unique_ptr<JOCTET, void (*)(void*)> owner(bytes, std::free);
        fDescription.profile.assign(bytes, bytes + length);
    }

    /// The library leaves by a long jump, so `calls` must own nothing.
    template <class Calls>
    bool Guarded(Calls calls)
    {
        // setjmp returns 0 at first and 1 after Fail. The jump target is valid only while this
        // call is running.
        if (setjmp(fEscape))
            return false;
        calls();
        return true;
    }

    static JPEGDecoder& Owner(j_common_ptr info) { return *static_cast<JPEGDecoder*>(info->client_data); }

    [[noreturn]] static void Fail(j_common_ptr info) { std::longjmp(Owner(info).fEscape, 1); }

    static void NoteMessage(j_common_ptr info, int)
    {
        // The library would make up gray pixels for data that ends early.
        if (info->err->msg_code == JWRN_HIT_MARKER)
            Fail(info);
    }

    static void LimitScans(j_common_ptr info)
    {
        if (Owner(info).fInfo.input_scan_number > kMaxScans)
            Fail(info);
    }

    static boolean FillInput(j_decompress_ptr info)
    {
        const auto common = reinterpret_cast<j_common_ptr>(info);
        JPEGDecoder& self = Owner(common);
        const size_t count = self.fSource.ReadAt(self.fOffset, self.fBuffer);
        if (count == 0)
            Fail(common);
        self.fOffset += count;
        self.fInput.next_input_byte = self.fBuffer.data();
        self.fInput.bytes_in_buffer = count;
        return TRUE;
    }

    // Drains whole buffers until the rest lies in the current one. With 100 bytes buffered, a skip
    // of 20000 leaves 19900, then 3516 after a full buffer of 16384, and ends 3516 bytes into the
    // next. Skipping past the end fails in FillInput.
    static void SkipInput(j_decompress_ptr info, long count)
    {
        jpeg_source_mgr& input = *info->src;
        while (count > static_cast<long>(input.bytes_in_buffer)) {
            count -= static_cast<long>(input.bytes_in_buffer);
            FillInput(info);
        }
        if (count > 0) {
            input.next_input_byte += count;
            input.bytes_in_buffer -= count;
        }
    }

    // Must outlive the decoder, which reads from it for every refill.
    ByteSource& fSource;
    uint64_t fOffset = 0;
    bool fDecompressing = false;
    std::array<uint8_t, 16384> fBuffer;
    std::jmp_buf fEscape;
    jpeg_decompress_struct fInfo{};
    jpeg_error_mgr fErrors{};
    jpeg_progress_mgr fProgress{.progress_monitor = LimitScans};
    jpeg_source_mgr fInput{.init_source = [](j_decompress_ptr) {},
                           .fill_input_buffer = FillInput,
                           .skip_input_data = SkipInput,
                           .resync_to_restart = jpeg_resync_to_restart,
                           .term_source = [](j_decompress_ptr) {}};
};

} // namespace

std::unique_ptr<ImageDecoder> OpenJPEG(ByteSource& source)
{
    auto decoder = std::make_unique<JPEGDecoder>(source);
    return decoder->Start() ? std::move(decoder) : nullptr;
}

bool HasJPEGSignature(std::span<const uint8_t> head)
{
    return head.size() >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}
