/*
 * Narrows a port's clip to an item's path, saving the port's state beforehand when asked, since a
 * later save would keep the clip; without a path the port is left untouched.
 */
#include "components/pageitems/eps/display/AutoClipToItemPath.h"

#include "sdk/document/PageItemData.h"
#include "sdk/drawing/GPortOutlineInfo.h"
#include "sdk/objects/InterfacePtr.h"

AutoClipToItemPath::AutoClipToItemPath(IGraphicsPort* port, const IXoUnknown* item, bool saveState)
{
    const InterfacePtr<IPathGeometry> path(item);
    if (!path || path->GetSubpathCount() == 0)
        return;
    if (saveState)
        fSaved.emplace(port);
    ClipPortToPath(port, path, GetData<IGraphicStyle>(item).evenOdd ? TDXFillRule::kEvenOdd : TDXFillRule::kNonZero);
}
