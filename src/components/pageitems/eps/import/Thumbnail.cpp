/*
 * Finds a thumbnail among image resources, parses its big-endian header and turns the payload into
 * a temporary raster, which is then centred in the caller's buffer. The payload is either raw
 * rows, which are copied only when no scaling is needed, or a JPEG, which the image stream
 * delivers at the wanted size. The caller's buffer is written only in the last step, after
 * everything that can fail.
 */
#include "components/pageitems/eps/import/Thumbnail.h"

#include "sdk/images/IImageAttributes.h"
#include "sdk/images/IImageReadFormat.h"
#include "sdk/images/IImageStream.h"
#include "sdk/images/RXResources.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/support/ScopeExit.h"

#include <algorithm>

namespace {

constexpr uint16_t kThumbnailResource = 1036;
constexpr uint16_t kBlueFirstThumbnailResource = 1033;
constexpr size_t kHeaderSize = 28;
constexpr int32_t kRawFormat = 0;

struct Thumbnail {
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    ByteSpan data = {};
};

std::optional<Thumbnail> ReadThumbnail(ByteSpan resource)
{
    ByteReader in(resource);
    // Braced initialisers run in order, so the four reads follow the order of the fields in the
    // resource.
    Thumbnail thumbnail{.format = in.I32BE(), .width = in.I32BE(), .height = in.I32BE(), .rowBytes = in.I32BE()};
    // The fields read so far take 16 bytes; the seek passes over the other 12 of the header.
    in.Seek(kHeaderSize);
    thumbnail.data = in.Bytes(in.Remaining());
    if (!in.Ok() || thumbnail.width <= 0 || thumbnail.height <= 0)
        return std::nullopt;
    return thumbnail;
}

bool CopyRawPixels(const Thumbnail& thumbnail, const PreviewBuffer& target)
{
    const bool keepsSize = target.width == thumbnail.width && target.height == thumbnail.height;
    // Compared as signed 64-bit numbers, so that a negative stride fails here and never reaches
    // the seek below.
    if (!keepsSize || thumbnail.rowBytes < int64_t(target.RowBytes()))
        return false;
    ByteReader in(thumbnail.data);
    for (int32_t row = 0; row < target.height && in.Ok(); ++row) {
        // Rows may be padded. With a stride of 12 and 9 bytes of pixels, row 2 starts at byte 24
        // and its last 3 bytes are skipped.
        in.Seek(uint64_t(row) * thumbnail.rowBytes);
        const ByteSpan pixels = in.Bytes(target.RowBytes());
        std::copy(pixels.begin(), pixels.end(), target.pixels + row * target.RowBytes());
    }
    return in.Ok();
}

bool DecodeJPEG(ByteSpan data, const PreviewBuffer& target)
{
    const InterfacePtr<IXoStream> stream = StreamUtil::CreatePointerStreamRead(data.data(), data.size());
    const auto format = CreateObject<IImageReadFormat>(kJPEGReadFormatBoss);
    if (!format->Open(stream))
        return false;
    // Set up only once the format is open. It runs at every return below, after the row stream is
    // released and before the format and its stream are.
    const ScopeExit close([&] { format->Close(); });

    const auto source = CreateObject<IImageAttributes>(kImageAttributesBoss);
    if (!format->GetImageAttributes(source))
        return false;
    const auto output = CreateObject<IImageAttributes>(kImageAttributesBoss);
    // Describes the target's size and RGB pixels, not the JPEG's own, so that the rows come out
    // ready for the raster.
    output->SetLayout({.width = target.width,
                       .height = target.height,
                       .channels = PreviewBuffer::kPixelBytes,
                       .colorKind = ImageColorKind::kRGB,
                       .colorMap = {}});

    const auto rows = CreateObject<IImageStream>(kImageStreamBoss);
    rows->SetSource(format, source);
    rows->SetOutput(output);
    return rows->ReadRows(0, target.height, target.Bytes(), target.RowBytes());
}

void SwapRedAndBlue(std::span<uint8_t> pixels)
{
    // Ignores row boundaries, so the rows must be without padding.
    for (size_t index = 0; index < pixels.size(); index += PreviewBuffer::kPixelBytes)
        std::swap(pixels[index], pixels[index + 2]);
}

void CopyIntoMiddle(const PreviewBuffer& from, const PreviewBuffer& to)
{
    // An odd gap puts the extra pixel above or to the left: 75 columns in 100 leave 13 on the left
    // and 12 on the right. `from` must not be larger than `to`, or the unsigned offsets become
    // huge.
    const size_t top = (to.height - from.height + 1) / 2, left = (to.width - from.width + 1) / 2;
    for (int32_t row = 0; row < from.height; ++row)
        std::copy_n(from.pixels + row * from.RowBytes(), from.RowBytes(),
                    to.pixels + (top + row) * to.RowBytes() + left * PreviewBuffer::kPixelBytes);
}

} // namespace

bool DrawThumbnail(ByteSpan resources, const PreviewBuffer& buffer)
{
    std::optional<ByteSpan> resource = GetRXResource(resources, kRXResourceType, kThumbnailResource);
    const bool isBlueFirst = !resource;
    // The second resource is tried only when the first is absent, not when the first is malformed.
    if (isBlueFirst)
        resource = GetRXResource(resources, kRXResourceType, kBlueFirstThumbnailResource);
    const std::optional<Thumbnail> thumbnail = ReadThumbnail(resource.value_or(ByteSpan()));
    if (!thumbnail)
        return false;

    // The limit of 1.0 prevents enlarging. A thumbnail of 160 by 120 for a buffer of 80 by 80 gets
    // 0.5, hence 80 by 60.
    const double scale =
        std::min({double(buffer.width) / thumbnail->width, double(buffer.height) / thumbnail->height, 1.0});
    PreviewBuffer scaled{nullptr, int32_t(thumbnail->width * scale), int32_t(thumbnail->height * scale)};
    // Very narrow images can round down to nothing: 1000 by 2 in a buffer of 100 by 100 gives a
    // height of 0.
    if (scaled.width == 0 || scaled.height == 0)
        return false;
    std::vector<uint8_t> pixels(scaled.RowBytes() * scaled.height);
    scaled.pixels = pixels.data();
    if (!(thumbnail->format == kRawFormat ? CopyRawPixels(*thumbnail, scaled) : DecodeJPEG(thumbnail->data, scaled)))
        return false;

    // The channel order depends on the resource and not on the payload's format, so JPEG pixels
    // are swapped too.
    if (isBlueFirst)
        SwapRedAndBlue(pixels);
    CopyIntoMiddle(scaled, buffer);
    return true;
}
