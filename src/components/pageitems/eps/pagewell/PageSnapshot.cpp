// The stages of an import that give the item its preview and its metadata.
#include "components/pageitems/eps/pagewell/PageImport.h"
#include "components/pageitems/eps/pagewell/PageRendering.h"
#include "enginebinding/CTDXColorProfile.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/images/IImageAttributes.h"
#include "sdk/images/IImageReadFormat.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/placing/ImportServices.h"
#include "sdk/session/ISession.h"
#include "sdk/sources/SnapshotUtilsEx.h"
#include "sdk/streams/StreamUtil.h"

namespace {

ErrorCode WriteSnapshot(const UIDRef& page, const XoRect& bounds, const UIDRef& image)
{
    const auto stream = StreamUtil::CreateDBStreamWrite(image.GetDataBase(), GetData<IImageDataStream>(image));
    if (!stream)
        return kFailure;
    const XoReal resolution = GetData<IProxyResolution>(GetExecutionContextSession()->GetApplication());
    SnapshotUtilsEx snapshot(page, bounds, resolution, TDXColorFamily::kRGB, /*addAlpha=*/true);
    // The flags are the ones that the live drawing uses, so the preview shows the same printing
    // content as the page drawn from its source.
    const ErrorCode error = snapshot.Draw(kPlacedPageDrawFlags, {{kEPSDrawOverrideOption, 1.0}});
    return error != kSuccess ? error : snapshot.ExportImageToTIFF(stream);
}

void AttachDefaultProfile(IImageAttributes* attributes)
{
    // The working RGB profile describes direct RGB values only. An image of another colour kind,
    // or one whose pixels are indices into a colour map, is left without it.
    if (attributes->Get<ImageColorKind>(ImageTag::kColorKind) != ImageColorKind::kRGB ||
        attributes->Has(ImageTag::kColorMap))
        return;
    const auto spaces = UtilsBoss::QueryUtils<IColorSpaceUtils>();
    if (const CTDXColorProfile profile{spaces->GetWorkingProfile(nullptr, TDXColorFamily::kRGB)})
        attributes->SetBytes(ImageTag::kProfile, AsBytes(profile.GetData()));
}

/// Gives the image the attributes and the format of the file that its stream holds.
ErrorCode DescribeImage(const UIDRef& image)
{
    // Reads back the TIFF that WriteSnapshot has put in the stream, so it can only run after that
    // succeeded.
    const auto stream = StreamUtil::CreateDBStreamRead(image.GetDataBase(), GetData<IImageDataStream>(image));
    const auto format = CreateObject<IImageFormatManager>(kImageFormatManagerBoss)->QueryReadFormat(stream);
    const InterfacePtr<IImageAttributes> attributes(image);
    if (!format || !format->Open(stream) || !format->GetImageAttributes(attributes))
        return kFailure;
    // Added after the format has filled in the attributes, because the test inside needs the
    // colour kind that was read.
    AttachDefaultProfile(attributes);
    SetData<IImageFormatClass>(image, GetClass(format));
    format->Close();
    return kSuccess;
}

} // namespace

ErrorCode CreatePageSnapshot(const PageImport& import)
{
    // The item's own box starts at 0, 0 wherever the page lies. A page of 600 by 800 with outsets
    // of 10 on each side gives 0, 0, 620, 820.
    const XoRect bounds = InterfacePtr<IGeometry>(import.page)->GetBoundingBox().GrownBy(import.cropOutsets);
    SetData<IGraphicBoundsData>(import.item, {0, 0, bounds.Width(), bounds.Height()});
    // The size is set before this question, so an item has its bounds even when no preview is
    // wanted. A session without the policy counts as wanting one.
    if (const auto wanted = QuerySession<IPreviewPolicy>(); wanted && !wanted->Get())
        return kSuccess;

    // The image is created in the target before anything is drawn, since the snapshot is streamed
    // straight into it.
    const UIDRef image = NewImageObject(import.GetTarget());
    ErrorCode error = image ? WriteSnapshot(import.page, bounds, image) : kFailure;
    if (error == kSuccess)
        error = DescribeImage(image);
    // A global error counts as well, even when both steps answered success. The image is then
    // deleted instead of attached, so no unused object stays in the target.
    if (error == kSuccess && !ErrorUtils::HasError())
        return AttachImage(import.item, image.GetUID());
    import.GetTarget()->DeleteObject(image.GetUID());
    return error;
}

void AttachSourceMetadata(const PageImport& import, const PWFile& file)
{
    // Without attached metadata there is no packet to strip, and the reference read below would
    // have nothing to point to.
    if (!AttachFileMetaData(import.item, file))
        return;
    // The packet lives in an object of its own in the item's database; the item stores only the
    // reference to it.
    const InterfacePtr<IMetaData> metaData(import.item.Sibling(GetData<IMetaDataRef>(import.item)));
    for (const char* property : {"PageInfo", "Thumbnails"})
        metaData->RemoveProperty(kNS_xmp, property);
}
