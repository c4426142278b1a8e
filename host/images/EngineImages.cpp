/*
 * Carries images between storage and the graphics engine, with `RasterConverter` changing the
 * layout of the rows both ways. Loading takes layout and colour space from the stored attributes
 * and decodes all rows at once. Encoding first brings the colours to a plain device space, then
 * lets the TIFF encoder pull the rows through the converter.
 */
#include "host/images/EngineImages.h"

#include "host/images/RasterConverter.h"
#include "host/images/StoredImage.h"
#include "host/images/codecs/TIFFEncoder.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/images/TDXImageAccessor.h"

namespace {

// A profile counts only if it can be read and suits the pixels: a gray image with an RGB profile
// gets device gray.
Ref<ColorSpace> SpaceOf(const IImageAttributes* attributes)
{
    Ref<ColorSpace> device = DeviceSpaceOf(attributes->Get<ImageColorKind>(ImageTag::kColorKind));
    if (!attributes->Has(ImageTag::kProfile))
        return device;
    const Ref<ColorProfile> profile =
        ColorProfile::FromBytes(std::string(AsText(attributes->GetBytes(ImageTag::kProfile))));
    return profile && profile->Family() == device->Family() ? ColorSpace::Calibrated(profile) : device;
}

ImageColorKind StoredKindOf(const ColorSpace& space)
{
    return space.Family() == TDXColorFamily::kGray   ? ImageColorKind::kGray
           : space.Family() == TDXColorFamily::kCMYK ? ImageColorKind::kCMYK
                                                     : ImageColorKind::kRGB;
}

} // namespace

TDXImageAccessor CreateTDXImageAccessor(NEXContainerHandle image)
{
    // The callback does nothing itself. The reference it captures keeps the container alive for as
    // long as the callback exists.
    return {image, [reference = Ref<NEXContainer>(image)](NEXContainerHandle) {}};
}

Ref<Image> LoadItemImage(const UIDRef& item)
{
    const StoredImage image(GetItemImage(item));
    if (!image.IsOpen())
        return {};
    const RasterLayout source = image.Attributes()->GetLayout();
    RasterLayout output = source.Plain();
    // Opacity goes before the colours here, and `alphaFirst` is also what tells
    // `EncodeImageAsTIFF` that an image has any.
    output.alphaFirst = output.HasAlpha();
    const auto converter = RasterConverter::Create(source, RowsOf(image.Format(), source.width), output);
    std::optional<std::vector<uint8_t>> pixels = converter ? converter->ReadAllRows() : std::nullopt;
    if (!pixels)
        return {};
    return Image::FromBytes({.space = SpaceOf(image.Attributes()),
                             .bounds = {0, 0, output.width, output.height},
                             .bitsPerComponent = output.bitsPerChannel,
                             .alphaFirst = output.alphaFirst},
                            std::move(*pixels));
}

std::vector<uint8_t> EncodeImageAsTIFF(Ref<Image> image, double resolution)
{
    const ImageColorKind kind = StoredKindOf(*image->Space());
    const Ref<ColorSpace> device = DeviceSpaceOf(kind);
    const Ref<ColorProfile>& profile = image->Space()->Profile();
    // The pixels can be used as they are only without a decode array and with no profile but the
    // default one. Others are converted, since the encoder is given no profile to write.
    const bool hasDeviceColors = image->Space()->Family() == device->Family() && image->Format().decode.empty() &&
                                 (!profile || profile->ID() == ColorProfile::Default(device->Family())->ID());
    if (!hasDeviceColors)
        image = image->Converted(device);

    const bool hasAlpha = image->Format().alphaFirst;
    // Describes the rows as the engine delivers them; CMYK with opacity has 4 + 1 = 5 channels.
    const RasterLayout source{.width = image->Width(),
                              .height = image->Height(),
                              .bitsPerChannel = image->Format().bitsPerComponent,
                              .channels = CountComponents(kind) + hasAlpha,
                              .colorKind = kind,
                              .alpha = hasAlpha ? ImageAlphaKind::kStraight : ImageAlphaKind::kNone,
                              .alphaFirst = hasAlpha};
    // Holds `image` by reference and is called while the file is encoded, so both must live until
    // `EncodeTIFF` returns.
    const auto readRow = [&](int32_t y, std::span<uint8_t> row) {
        image->ReadRows(y, 1, row.data(), row.size());
        return true;
    };
    const auto converter = RasterConverter::Create(source, readRow, source.Plain());
    // An empty result means that the layout could not be converted.
    if (!converter)
        return {};
    return EncodeTIFF({converter->Output(), resolution, resolution}, converter->Rows());
}
