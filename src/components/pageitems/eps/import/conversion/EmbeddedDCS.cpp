#include "components/pageitems/eps/import/conversion/EmbeddedDCS.h"

#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "components/pageitems/eps/import/PreviewRaster.h"
#include "components/pageitems/eps/import/conversion/RecordGeometry.h"
#include "components/pageitems/eps/model/IDCSInfo.h"
#include "components/pageitems/eps/model/PlateLinks.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IGeometry.h"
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
    InterfacePtr<IEPSAttributes>(item)->SetResolution(resolution);
    InterfacePtr<IDCSInfo>(item)->CopyFrom(plates);
    LinkPlateFiles();

    const InterfacePtr<IEPSDisplayInfo> cache(item);
    cache->SetDisplayListPort(fRecorder.Get());
    cache->SetResolution(kDisplayListResolution);
    fServer.AttachCommentServer(nullptr, flags);
}

void EmbeddedDCS::LinkPlateFiles() const
{
    IDataBase* database = fItem.GetDataBase();
    const InterfacePtr<ILink> link =
        QueryDocument<ILinkManager>(database)->QueryLink(UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(fItem));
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

void EmbeddedDCS::Include(const VRNDisplayRecord& record)
{
    if (record.IsClip() || record.Kind() == VRNRecordKind::kOther)
        return;
    const XoReal pen = record.HasStroke() ? record.strokeStyle.width / 2 : 0;
    const XoRect area = FromVRN(record.bounds).GrownBy({pen, pen, pen, pen});
    fArtwork = fArtwork.value_or(area).Union(area);
}

/// The box is in the embedded file's own coordinates, which the PostScript around it may have moved or scaled.
XoRect EmbeddedDCS::ChooseBounds() const
{
    const bool isSound = fArtwork && std::isfinite(fArtwork->Width() * fArtwork->Height());
    return isSound && fBox.Union(*fArtwork) != fBox ? *fArtwork : fBox;
}

XoMatrix EmbeddedDCS::Finish()
{
    fServer.End();
    const XoRect bounds = ChooseBounds();
    InterfacePtr<IGeometry>(fItem)->SetBoundingBox(bounds);
    InterfacePtr<IEPSAttributes>(fItem)->SetBounds(bounds);
    MakeProxy(bounds);
    return FlipWithin(bounds);
}

/// The item has no data to record its list from again, so the proxy is all that a saved document keeps of it.
void EmbeddedDCS::MakeProxy(const XoRect& bounds) const
{
    if (!fRecorder || bounds.IsEmpty() || !std::isfinite(bounds.Width() * bounds.Height()))
        return;
    const PreviewRaster raster(PreviewSize::Fit({bounds.Width(), bounds.Height()}, kProxyScale, false),
                               CTDXColorSpace::NewBaseColorSpace(TDXColorFamily::kRGB));
    if (!raster.GetPort())
        return;
    raster.GetPort().Concat(ToEngine(XoMatrix{1, 0, 0, -1, -bounds.left, bounds.bottom}));
    fRecorder.PlayDisplayList(raster.GetPort());
    raster.SetAsProxyOf(fItem);
}
