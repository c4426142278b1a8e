/*
 * Finds the TIFF section of a DOS EPS and makes it the item's proxy. ImportTIFFPreview checks the
 * header and the signature before it changes anything, then SetProxy creates an image object and
 * fills it by one of two ways. Small previews are stored in their encoded form; large ones are
 * decoded at a reduced size, with the encoded form as the fallback. The stream's position is
 * shared by all the steps, so each reader seeks first.
 */
#include "components/pageitems/eps/import/TIFFPreview.h"

#include "components/pageitems/eps/import/PreviewRaster.h"
#include "components/pageitems/eps/qrcode/IQRCodeDataRef.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/images/IImageAttributes.h"
#include "sdk/images/IImageReadFormat.h"
#include "sdk/images/IProxyImageCmdData.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/support/ScopeExit.h"

#include <algorithm>

using namespace std::string_view_literals;

namespace {

/// Previews of fewer bytes are stored as they are.
constexpr uint32_t kLargePreviewLength = 40960;

bool BeginsAsTIFF(IXoStream* stream, uint32_t offset)
{
    stream->Seek(offset);
    const std::string signature = stream->ReadBytes(4);
    // Both byte orders are accepted. The literals need their suffix, as the zero byte would
    // otherwise end or shorten the comparison.
    return signature == "II*\0"sv || signature == "MM\0*"sv;
}

/// Takes a quarter off the size and the resolution at a time until the image fits the budget of a proxy.
void LowerToBudget(IImageAttributes& attributes)
{
    const int64_t fullWidth = attributes.Get(ImageTag::kWidth), fullHeight = attributes.Get(ImageTag::kHeight);
    // A count of zero would divide by zero below.
    const int64_t channels = std::max(attributes.Get(ImageTag::kChannelCount), 1);
    const int64_t widthStep = (fullWidth + 3) / 4, heightStep = (fullHeight + 3) / 4;
    const int64_t mostPixels = ProxyBudget(channels > 3) / channels;

    int64_t width = fullWidth, height = fullHeight;
    int32_t steps = 0;
    // 1000 by 800 pixels with 3 channels may keep 349525 pixels. The steps are 250 and 200, so 750
    // by 600 is still too large and 500 by 400 fits after two steps. The second condition keeps
    // the width above zero, even if the budget is not met.
    for (; width * height > mostPixels && width > widthStep; ++steps) {
        width -= widthStep;
        height = std::max<int64_t>(height - heightStep, 1);
    }
    attributes.Set(ImageTag::kWidth, width);
    attributes.Set(ImageTag::kHeight, height);
    // Takes off as many quarters as the sides lost: after two steps, 300 becomes 300 - 2 * 75 =
    // 150.
    for (const ImageTag resolution : {ImageTag::kXResolution, ImageTag::kYResolution})
        attributes.Set(resolution, attributes.Get(resolution) - steps * (attributes.Get(resolution) >> 2));
}

/// False when the host's reader does not take the preview at the stream's position.
bool SetDecodedProxy(const UIDRef& item, const UIDRef& image, IXoStream* stream)
{
    const auto format = CreateObject<IImageReadFormat>(kTIFFReadFormatBoss);
    if (!format || !format->Open(stream))
        return false;
    // The command below still reads through the format, so it is closed on leaving and not
    // earlier.
    const ScopeExit close([&] { format->Close(); });

    const InterfacePtr<IImageAttributes> attributes(image);
    if (!format->GetImageAttributes(attributes))
        return false;
    // Must be copied before LowerToBudget overwrites the size and resolution, since the command
    // needs both sets.
    const InterfacePtr<IImageAttributes> unreduced = CopyImageAttributes(attributes);
    LowerToBudget(*attributes);
    CmdUtils::ProcessCommand<IProxyImageCmdData>(kSetProxyImageCmdBoss, item, DecodedProxy{image, format, unreduced});
    // True even if the command failed, so that the caller does not try the encoded form on top of
    // an error. SetProxy checks for that error itself.
    return true;
}

void SetProxy(const UIDRef& item, IXoStream* stream, const DOSEPSBinaryHeader::Section& tiff)
{
    const ScopedSequence sequence;
    const UIDRef image = NewImageObject(item.GetDataBase());
    const InterfacePtr<IImageAttributes> attributes(image);
    if (!attributes) {
        ErrorUtils::SetFirstError(kFailure);
        return;
    }
    if (const InterfacePtr<IQRCodeDataRef> companion{image, IID_IQRCODEDATAREF})
        companion->Set(CmdUtils::NewUID(item.GetDataBase(), kStreamObjectBoss));
    attributes->Set(ImageTag::kProxyOrigin, ProxyOrigin::kEmbeddedPreview);

    stream->Seek(tiff.offset);
    if (tiff.length < kLargePreviewLength || !SetDecodedProxy(item, image, stream)) {
        // A reader that refused the preview may have moved the stream.
        stream->Seek(tiff.offset);
        CmdUtils::ProcessCommand<IProxyImageCmdData>(kSetProxyImageCmdBoss, item,
                                                     EncodedProxy{image, stream, tiff.length});
    }
    if (ErrorUtils::HasError())
        return;
    // Alpha channels and clipping paths described in the preview are dropped from the finished
    // proxy's attributes.
    for (const ImageTag tag : {ImageTag::kAlphaChannelNames, ImageTag::kClipPathName, ImageTag::kClipPath})
        attributes->Remove(tag);
}

} // namespace

std::optional<DOSEPSBinaryHeader::Section> FindTIFFPreview(IXoStream* stream)
{
    stream->Seek(0);
    const auto header = DOSEPSBinaryHeader::Parse(AsBytes(stream->ReadBytes(DOSEPSBinaryHeader::kSize)));
    stream->Seek(0);
    if (!header || header->tiff.length == 0 || !header->tiff.FitsIn(stream->Length()))
        return std::nullopt;
    return header->tiff;
}

bool ImportTIFFPreview(const UIDRef& item, IXoStream* stream)
{
    const ScopeExit rewind([stream] { stream->Seek(0); });
    const auto tiff = FindTIFFPreview(stream);
    if (!tiff || !BeginsAsTIFF(stream, tiff->offset))
        return false;

    const GlobalErrorStatePreserver keepErrorsHere;
    SetProxy(item, stream, *tiff);
    // The result is worked out before keepErrorsHere is destroyed, so it still sees the errors
    // that SetProxy raised.
    return !ErrorUtils::HasError();
}
