/*
 * Answers questions about an item from its EPS attributes, its comment table and its image data,
 * and writes back its display mode. ShowsAsRaster builds on IsImageEditorEPS, which trusts the
 * stored flags before the comments.
 */
#include "components/pageitems/eps/display/ItemDisplayState.h"

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/dsc/ImageEditorTags.h"
#include "rxe/glue/IRastronixEPSImageData.h"
#include "sdk/commands/CmdUtils.h"

std::optional<XoRect> FindDSCBoundingBox(const IXoUnknown* item)
{
    const InterfacePtr<IEPSTagTable> tags(item);
    XoRect box;
    return tags && tags->GetBoundingBox(0, box) == kTagFound ? std::optional(box) : std::nullopt;
}

bool IsImageEditorEPS(const IXoUnknown* item)
{
    const InterfacePtr<IEPSAttributes> attributes(item);
    const uint32_t flags = attributes ? attributes->GetFlags() : 0;
    // Either flag shows that the flags were recorded, so the editor flag alone decides. With only
    // the imported flag set the answer is false, and the comments are not consulted.
    if (flags & (kEPSImageEditorDataFlag | kEPSImportedFlag))
        return flags & kEPSImageEditorDataFlag;

    // An item from before imports kept these flags is known by its comments.
    return TagsPromiseImageEditorData(item);
}

bool ShowsAsRaster(const IXoUnknown* item)
{
    if (IsImageEditorEPS(item))
        return true;
    const InterfacePtr<IRastronixEPSImageData> image(item);
    return image && !(InterfacePtr<IEPSAttributes>(item)->GetFlags() & kEPSImportedFlag) && image->IsDataAvailable();
}

bool SuppliesProcSet(const IXoUnknown* item, const XoString& name)
{
    const InterfacePtr<IEPSTagTable> tags(item);
    XoString supplied;
    ProcSetVersion version;
    // The procsets are numbered from 0 without gaps, as the first index that is not found ends the
    // search.
    for (int32_t index = 0; tags && tags->GetSuppliedProcSet(index, supplied, version) == kTagFound; ++index) {
        if (supplied == name)
            return true;
    }
    return false;
}

void StoreDisplayMode(const IXoUnknown* item, EPSDisplayMode mode)
{
    const InterfacePtr<IEPSAttributes> attributes(item);
    // An unchanged mode returns before the sequence is opened, so the database is left alone.
    if (!attributes || attributes->GetDisplayMode() == mode)
        return;
    const CmdUtils::AutoUndoSequencePtr sequence(GetDataBase(item));
    attributes->SetDisplayMode(mode);
}
