/*
 * Reads raster files through the host application's own image formats and offers them as an engine
 * image reader. Describe finds the format and turns its attributes into the image info; Open does
 * the same and then attaches a row stream. ReadRow needs that stream, and its first call fixes the
 * output format for all later rows.
 */
#include "opiengine/glue/DefaultImageReader.h"

#include "opiengine/readers/ChannelDelivery.h"
#include "sdk/images/IImageReadFormat.h"
#include "sdk/images/IImageStream.h"
#include "sdk/images/IImageUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

namespace {

// Ink kinds are bits within a range, so a kind with exactly one bit set stands for a single ink
// and a combination such as CMYK does not.
bool IsOfOneInk(ImageColorKind kind)
{
    return kind >= ImageColorKind::kFirstInkKind && kind <= ImageColorKind::kLastInkKind &&
           std::has_single_bit(static_cast<uint32_t>(kind));
}

ImageColorType ColorTypeOf(const RasterLayout& layout)
{
    switch (layout.colorKind) {
    case ImageColorKind::kGray:
        return layout.bitsPerChannel == 1 ? ImageColorType::kBitmap : ImageColorType::kGray;
    case ImageColorKind::kRGB:
    case ImageColorKind::kLab:
        return ImageColorType::kRGB;
    case ImageColorKind::kCMYK:
        return ImageColorType::kCMYK;
    default:
        // A single ink counts as CMYK, so Configure later asks for its rows in CMYK too.
        return IsOfOneInk(layout.colorKind) ? ImageColorType::kCMYK : ImageColorType::kUnknown;
    }
}

class DefaultImageReader : public ImageReader {
public:
    static constexpr ImageReaderTag kTag = ImageReaderTag::kDefault;
    static constexpr std::string_view kName = "Xo default image reader.";

    explicit DefaultImageReader(const OpiReaderFileProcs& procs) : ImageReader(kTag, procs) {}
    // The format is kept even when opening it or reading its attributes fails, so it is closed on
    // those paths as well.
    ~DefaultImageReader()
    {
        if (fFormat)
            fFormat->Close();
    }

    ImageReaderCode Describe(OpiStream file, const char*, uint32_t)
    {
        auto* stream = static_cast<IXoStream*>(file);
        // The engine offers one open stream to its readers in turn, so an earlier one may have
        // left it anywhere.
        fProcs.seekStream(file, 0);
        const auto formats = CreateObject<IImageFormatManager>(kImageFormatManagerBoss);
        fAttributes = CreateObject<IImageAttributes>(kImageAttributesBoss);
        if (!formats || !fAttributes)
            return kImageReaderFailed;
        // Only an unrecognised format lets the engine try its next reader. Once a format has been
        // found, trouble with opening it or with its attributes is a failure.
        fFormat = formats->QueryReadFormat(stream);
        if (!fFormat)
            return kImageReaderNotThisFormat;
        return fFormat->Open(stream) && fFormat->GetImageAttributes(fAttributes) ? FillInfo() : kImageReaderFailed;
    }

    ImageReaderCode Open(OpiStream file, const char* path, uint32_t flags)
    {
        // Open never answers that the format is unknown; here that counts as a plain failure.
        if (const ImageReaderCode code = Describe(file, path, flags))
            return code == kImageReaderNotThisFormat ? kImageReaderFailed : code;
        fRows = CreateObject<IImageStream>(kImageStreamBoss);
        if (!fRows)
            return kImageReaderFailed;
        fRows->SetSource(fFormat, fAttributes);
        return kImageReaderNoError;
    }

    ImageReaderCode ReadRow(const RowRequest& request)
    {
        const std::optional<uint32_t> channel = FirstChannel(request.selector, fInfo->colorType);
        if (!channel)
            return kImageReaderNotAvailable;
        if (!std::exchange(fConfigured, true))
            Configure(request);
        // The destination must have room for one row of each requested component. A single
        // component is read as a channel of its own, several as a whole row in the arrangement set
        // by Configure.
        const uint32_t count = ComponentCount(request.selector);
        const std::span dest(request.dest, count * fInfo->ChannelBytes(fInfo->width));
        const bool delivered = count == 1 ? fRows->ReadChannel(request.row, *channel, dest)
                                          : fRows->ReadRows(request.row, 1, dest, dest.size());
        return delivered ? kImageReaderNoError : kImageReaderFailed;
    }

private:
    ImageReaderCode FillInfo()
    {
        // The layout and resolutions are read below without further checks, so a file that lacks
        // one of these tags is refused here.
        for (const ImageTag tag : {ImageTag::kColorKind, ImageTag::kBitsPerChannel, ImageTag::kXResolution,
                                   ImageTag::kYResolution, ImageTag::kWidth, ImageTag::kHeight}) {
            if (!fAttributes->Has(tag))
                return kImageReaderFailed;
        }
        const RasterLayout layout = fAttributes->GetLayout();
        // A single ink needs just one channel entry. NewImageInfo is not given the size, which is
        // why type and size are set below for both cases.
        fInfo = IsOfOneInk(layout.colorKind)
                    ? NewImageInfo(fProcs, 1)
                    : NewProcessImageInfo(fProcs, ColorTypeOf(layout), layout.width, layout.height);
        if (!fInfo)
            return kImageReaderNoMemory;
        fInfo->colorType = ColorTypeOf(layout);
        fInfo->width = layout.width;
        fInfo->height = layout.height;
        fInfo->xResolution = fAttributes->Get<double>(ImageTag::kXResolution) / kImageResolutionUnit;
        fInfo->yResolution = fAttributes->Get<double>(ImageTag::kYResolution) / kImageResolutionUnit;
        const auto utils = UtilsBoss::QueryUtils<IImageUtils>();
        // Extra channels alone do not make an alpha channel; there must be transparency as well,
        // and without the utilities the answer is no.
        fInfo->hasAlpha = utils && utils->HasExtraChannels(fAttributes) && utils->HasTransparency(fAttributes);
        return kImageReaderNoError;
    }

    /// The first request settles arrangement and polarity for the life of the instance.
    void Configure(const RowRequest& request)
    {
        const ImageColorType type = fInfo->colorType;
        // Lab was already mapped to RGB and is delivered as such; bitmap, gray and unknown types
        // all come out as gray.
        const ImageColorKind kind = type == ImageColorType::kRGB    ? ImageColorKind::kRGB
                                    : type == ImageColorType::kCMYK ? ImageColorKind::kCMYK
                                                                    : ImageColorKind::kGray;
        // Changes go into a copy, so `fAttributes` goes on describing the source.
        const InterfacePtr<IImageAttributes> output = CopyImageAttributes(fAttributes);
        output->Remove(ImageTag::kColorMap);
        // Everything but a bitmap is delivered with 8 bits, so a gray image of 16 bits per channel
        // comes out with 8.
        output->Set(ImageTag::kBitsPerChannel, type == ImageColorType::kBitmap ? 1 : 8);
        output->Set(ImageTag::kColorKind, kind);
        output->Set(ImageTag::kChannelCount, CountComponents(kind));
        output->Set(ImageTag::kArrangement,
                    request.interleave ? ImageArrangement::kInterleaved : ImageArrangement::kPlanar);
        // Gray needs the inverted flag to come out as ink; for RGB and CMYK the polarity is passed
        // on by SetInkAmounts alone.
        output->Set(ImageTag::kInverted, kind == ImageColorKind::kGray && request.inkPolarity);
        fRows->SetOutput(output);
        fRows->SetInkAmounts(request.inkPolarity);
    }

    InterfacePtr<IImageAttributes> fAttributes;
    InterfacePtr<IImageStream> fRows;
    InterfacePtr<IImageReadFormat> fFormat;
    bool fConfigured = false;
};

} // namespace

constinit const ImageReaderProcs kDefaultImageReaderProcs = ImageReaderTable<DefaultImageReader>::kProcs;
