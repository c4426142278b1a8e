/*
 * Answers questions about a placed EPS from the document's links, geometry, swatches and tag
 * table, keeping nothing between calls. The link path ties the OPI answers together: it becomes
 * the file name in the OPI description, and an item without one is not omitted. The colour lookups
 * match by name, one going from the file's custom colours to swatches, the other from a swatch to
 * its ink.
 */
#include "components/pageitems/eps/print/PrintedItem.h"

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/ISwatchUtils.h"
#include "sdk/values/StringUIEmbedding.h"

PrintSettings GetPrintSettings(const GraphicsData* data)
{
    return GetData<IPrintData>(data->GetGraphicsPort());
}

std::string GetItemLinkPath(const IXoUnknown* item)
{
    const auto links = UtilsBoss::QueryUtils<ILinkUtils>();
    UIDRef linked = GetUIDRef(item);
    // The frame's link is tried only when the item has none and its parent is a spline item, so
    // the item's own link wins when both exist.
    if (const UIDRef parent = GetParent(linked); !links->FindLink(linked) && GetClass(parent) == kSplineItemBoss)
        linked = parent;
    return links->GetLinkedFile(linked).value_or(PWFile()).GetPath();
}

bool LinkResourceIsState2(const IXoUnknown* item)
{
    const UIDRef object = GetUIDRef(item);
    // Only the item's own link counts here; unlike in GetItemLinkPath, the frame is not asked.
    const InterfacePtr<ILink> link(object.Sibling(UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(object)));
    const InterfacePtr<ILinkResource> resource(object.Sibling(link ? link->GetResource() : UID()));
    return resource && resource->GetState() == ILinkResource::kEmbedded;
}

bool OmitForOPI(const IXoUnknown* item, const GraphicsData* data)
{
    return GetPrintSettings(data).omitsEPS && !GetItemLinkPath(item).empty();
}

CTDXOPI MakeItemOPI(const IXoUnknown* item, bool omit)
{
    const std::string path = GetItemLinkPath(item);
    return CTDXOPI::NewOPIV4({.bounds = ToEngine(InterfacePtr<IEPSAttributes>(item)->GetBounds()),
                              .itemBounds = ToEngine(InterfacePtr<IGeometry>(item)->GetBoundingBox()),
                              .fileName = path,
                              .omit = omit && !path.empty()});
}

std::optional<XoString> ItemUsesInkAsPlate(const IXoUnknown* item, const GraphicsData* data, const XoString& plateName)
{
    const auto swatches = UtilsBoss::QueryUtils<ISwatchUtils>();
    const InterfacePtr<IEPSTagTable> tags(item);
    // The option moves the swatch lookup from the item's own database to the session's workspace.
    IDataBase* database =
        GetDataBase(data->IsSet(kSessionSwatchesOption) ? GetExecutionContextSession()->GetWorkspace() : item);
    XoString written;
    std::array<double, 4> cmyk;
    for (int32_t index = 0; database && tags && tags->GetCMYKCustomColor(index, written, cmyk) == kTagFound; ++index) {
        const XoString name = StringUIEmbedding::ConvertEmbeddedCharacters(written);
        const UIDRef swatch(database, swatches->FindSwatch(database, name));
        // The plate's name must contain the swatch's, not the other way round. What is returned is
        // the name from the EPS, with its embedded characters converted, as that is what the file
        // calls the colour.
        if (swatch && plateName.Contains(swatches->GetSwatchName(swatch)))
            return name;
    }
    return std::nullopt;
}

std::optional<Ink> FindSpotInk(const UIDRef& swatch)
{
    const auto utils = UtilsBoss::QueryUtils<ISwatchUtils>();
    if (!utils->IsSpot(swatch))
        return std::nullopt;
    // A swatch with a base uses the base's name to find the ink; one without a base goes by its
    // own name.
    const UID base = utils->GetBaseSwatch(swatch);
    const XoString name = utils->GetSwatchName(base ? swatch.Sibling(base) : swatch);
    const InterfacePtr<IInk> ink(swatch.Sibling(utils->FindInk(swatch.GetDataBase(), name)));
    return ink ? std::optional(ink->Get()) : std::nullopt;
}
