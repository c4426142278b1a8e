/*
 * Records an embedded file with plates into a display list and equips its page item with bounds,
 * plate information, links and a proxy. The constructor prepares the item and shares the recording
 * port with its display cache. The owner then sends the drawing calls through the server and calls
 * `Finish` once, which ends the recording and renders the proxy from it.
 */
#include "components/pageitems/eps/import/conversion/EmbeddedDCS.h"

#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "components/pageitems/eps/import/PreviewRaster.h"
#include "components/pageitems/eps/model/IDCSInfo.h"
#include "components/pageitems/eps/model/PlateLinks.h"
#include "sdk/document/IDocument.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/engine/XoNEXClientStream.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"

namespace {

/// Pixels for each point, as far as a proxy has room for them.
constexpr double kProxyScale = 4;

CTDXDisplayListPort NewRecorder()
{
    return CTDXDisplayListPort::NewPort(
        CNEXPositionableStream(CreateIndependentlyPositionableNEXStream(std::make_shared<CVirtualXferBytes>())));
}

} // namespace

EmbeddedDCS::EmbeddedDCS(const UIDRef& item, const XoRect& box, const IDCSInfo* plates, XoReal resolution,
                         const EPSImportFlags& flags)
    : fItem(item), fBox(box.Normalized()), fRecorder(NewRecorder()), fServer(fRecorder)
{
    const InterfacePtr<IEPSAttributes> attributes(item);
    attributes->SetBounds(fBox);
    attributes->SetResolution(resolution);
    InterfacePtr<IDCSInfo>(item)->CopyFrom(plates);
    // Reads the plates from the item, so the copy above has to come first.
    LinkPlateFiles();

    const InterfacePtr<IEPSDisplayInfo> cache(item);
    cache->SetDisplayListPort(fRecorder.Get());
    cache->SetResolution(kDisplayListResolution);
    // No comment server is attached, as `EPSServer_Display` keeps the comments to itself.
    fServer.AttachCommentServer(nullptr, flags);
}

void EmbeddedDCS::LinkPlateFiles() const
{
    IDataBase* database = fItem.GetDataBase();
    const InterfacePtr<ILink> link =
        QueryDocument<ILinkManager>(database)->QueryLink(UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(fItem));
    // The plate links become children of the item's own link; without that there is nothing to
    // attach them to.
    if (!link)
        return;
    const InterfacePtr<IDCSInfo> plates(fItem);
    UIDList children(database);
    for (uint16_t index = 0; index < plates->GetPlateCount(); ++index)
        if (const UID child = CreatePlateLink(database, plates->GetPlateFile(index), plates->GetPlateName(index), {}))
            children.Append(child);
    if (!children.IsEmpty())
        link->AddChildLinks(children);
}

XoMatrix EmbeddedDCS::Finish()
{
    // The list must be complete before `MakeProxy` plays it.
    fServer.End();
    MakeProxy();
    return FlipWithin(fBox);
}

/// The item has no data to record its list from again, so the proxy is all that a saved document keeps of it.
void EmbeddedDCS::MakeProxy() const
{
    // A box without a finite, positive area gives no usable raster size; the item then simply has
    // no proxy.
    if (!fRecorder || fBox.IsEmpty() || !std::isfinite(fBox.Width() * fBox.Height()))
        return;
    const PreviewRaster raster(PreviewSize::Fit({fBox.Width(), fBox.Height()}, kProxyScale, false),
                               CTDXColorSpace::NewBaseColorSpace(TDXColorFamily::kRGB));
    if (!raster.GetPort())
        return;
    // Moves the box to the origin and turns it over, as y grows upwards in PostScript: with a
    // `bottom` of 110, y 110 goes to 0 and y 10 to 100.
    raster.GetPort().Concat(ToEngine(XoMatrix{1, 0, 0, -1, -fBox.left, fBox.bottom}));
    fRecorder.PlayDisplayList(raster.GetPort());
    raster.SetAsProxyOf(fItem);
}
