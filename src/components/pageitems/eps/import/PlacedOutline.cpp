/*
 * Shapes a placed graphic in two independent ways. One converts a clipping path from the file's
 * image resources into the item's path geometry; the other puts the item into a rectangular frame
 * when its bounds are larger than the bounding box that the comments state.
 */
#include "components/pageitems/eps/import/PlacedOutline.h"

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/document/GraphicAttributes.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IPathGeometry.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/images/IImageAttributes.h"
#include "sdk/images/RXResources.h"
#include "sdk/placing/IClipSettings.h"
#include "sdk/session/ISession.h"
#include "sdk/support/CheckedMath.h"

namespace {

/// The stored coordinate that spans the whole image.
constexpr XoReal kPathUnit = 1 << 24;

void UseEmbeddedPath(const UIDRef& item)
{
    // The image editor makes holes by nesting subpaths, whichever way they run.
    UtilsBoss::QueryUtils<IGraphicAttributeUtils>()->Apply(item, {.evenOdd = true});
    if (InterfacePtr<IClipSettings>(item))
        CmdUtils::ProcessCommand<IClipSettings>(kSetClipSettingsCmdBoss, item, {.source = ClipSettings::kEmbeddedPath});
}

XoRect Rounded(const XoRect& rect)
{
    return {std::round(rect.left), std::round(rect.top), std::round(rect.right), std::round(rect.bottom)};
}

bool IsLarger(const XoRect& a, const XoRect& b)
{
    // One larger side is enough, and a difference within the tolerance does not count.
    return a.Width() > b.Width() + kRealTolerance || a.Height() > b.Height() + kRealTolerance;
}

} // namespace

bool ApplyEmbeddedClippingPath(const UIDRef& item)
{
    std::string resources;
    uint32_t length = 0;
    // False means that the tag table has no such resources. Once they are found the result is
    // true, even if they hold no clipping path or it cannot be converted.
    if (InterfacePtr<IEPSTagTable>(item)->GetRastronixResources(0, resources, length) != kTagFound)
        return false;

    // The import stores these bounds with the larger y as top, so they are normalized before
    // width, height and corner are used.
    const XoRect bounds = InterfacePtr<IEPSAttributes>(item)->GetBounds().Normalized();
    const auto image = CreateObject<IImageAttributes>(kImageAttributesBoss);
    image->Set(ImageTag::kWidth, SaturatingCast<int32_t>(bounds.Width()));
    image->Set(ImageTag::kHeight, SaturatingCast<int32_t>(bounds.Height()));
    ConvertRXResourcesToXoTags(AsBytes(resources), image);

    // Maps stored coordinates to the item's size. At a width of 612, a stored 8388608 is half the
    // unit and lands 306 from the left edge.
    const XoPoint scale{bounds.Width() / kPathUnit, bounds.Height() / kPathUnit};
    if (image->Has(ImageTag::kClipPath) &&
        CreateObject<IClipPathConverter>(kClipPathConverterBoss)
            ->Convert(image->GetBytes(ImageTag::kClipPath), scale, bounds.LeftTop(), InterfacePtr<IPathGeometry>(item)))
        UseEmbeddedPath(item);
    return true;
}

UID CropToStatedBox(const UIDRef& item)
{
    XoRect box;
    if (InterfacePtr<IEPSTagTable>(item)->GetBoundingBox(0, box) != kTagFound || box.IsEmpty())
        return item.GetUID();
    const XoRect bounds = InterfacePtr<IGeometry>(item)->GetBoundingBox();
    // Both are rounded first, so fractions alone make no frame: bounds 100.4 wide against a box of
    // 100 both give 100, while 100.6 gives 101 and is cropped.
    if (!IsLarger(Rounded(bounds), Rounded(box)))
        return item.GetUID();

    // The stated box is flipped vertically within the item's bounds, then taken into the parent's
    // coordinates, where the frame is made.
    const XoRect outline = TransformInnerRectToParent(item, FlipWithin(bounds).Transform(box));
    const UIDRef frame =
        UtilsBoss::QueryUtils<IFrameCreationUtils>()->CreateRectangleFrame(item.Sibling(kInvalidUID), outline);
    UtilsBoss::QueryUtils<IHierarchyUtils>()->AddToHierarchy(item, frame.GetUID());
    // The item now sits inside the frame, so the caller has to go on with the returned UID as the
    // outer item.
    return frame.GetUID();
}
