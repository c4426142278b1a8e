/*
 * Draws a placed page by playing a display list recorded from its source, and falls back on the
 * base class's preview when no suitable list can be had. The list lives in the item's display
 * cache, and each drawing first checks that it fits the port's drawing mode and resolution. If it
 * does not, it is dropped and made anew, from another item that shows the same or from a hidden
 * copy of the source. The cache's build variant must be set before recording, since it selects the
 * kind of list. A page that turns up inside its own source is drawn from its preview, which ends
 * the recursion.
 */
#include "components/pageitems/eps/display/AutoClipToItemPath.h"
#include "components/pageitems/eps/display/DLShape.h"
#include "components/pageitems/eps/display/DeferredDrawing.h"
#include "components/pageitems/eps/display/DisplayListRecording.h"
#include "components/pageitems/eps/display/EPSDisplayInfo.h"
#include "components/pageitems/eps/display/ItemDataStream.h"
#include "components/pageitems/eps/display/ItemRaster.h"
#include "components/pageitems/eps/pagewell/IImportDocOptions.h"
#include "components/pageitems/eps/pagewell/IImportDocUtils.h"
#include "components/pageitems/eps/pagewell/IOpenDocCopy.h"
#include "components/pageitems/eps/pagewell/PageRendering.h"
#include "components/pageitems/eps/print/OutputPorts.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/IGeometry.h"
#include "sdk/drawing/GPortOutlineInfo.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/drawing/ViewServices.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/PagewellSessionDataManager.h"
#include "sdk/session/Platform.h"
#include "sdk/sources/OptionalServices.h"
#include "sdk/support/ScopeExit.h"

#include <algorithm>

namespace {

/// Draws a placed page from a hidden copy of its source, or else from its preview.
class PagewellPageItemShape final : public DLShape {
public:
    using DLShape::DLShape;

    void DrawShape(GraphicsData* data, int32_t flags) override;
    // There is nothing to parse for a placed page, so this succeeds without creating anything.
    VRNStatus CreateParser() override { return kVRNSuccess; }

private:
    // EnsureRendering only tells kRendered from the rest; either of the others leads to the
    // preview. kRendered does not by itself mean that the cache has a list.
    enum class Outcome : int32_t { kRendered = 0, kNested = 0x400, kSourceUnavailable = 0x401 };

    bool DrawsLive(const GraphicsData* data) const;
    int32_t GetWantedResolution(const GraphicsData* data) const;
    bool EnsureRendering(GraphicsData* data, int32_t flags, IEPSDisplayInfo* cache);
    Outcome DrawDirect(const GraphicsData* data, const PWFile& file, IEPSDisplayInfo* cache, bool needsFidelity);
    void Play(GraphicsData* data, const IEPSDisplayInfo* cache);
};

void PagewellPageItemShape::DrawShape(GraphicsData* data, int32_t flags)
{
    IGraphicsPort* port = data->GetGraphicsPort();
    // Opacity and clip apply to the live page and the preview alike, and are undone when the
    // method returns.
    const AutoGSave saved(port);
    port->SetOpacity(1);
    ClipPortToRect(port, InterfacePtr<IGeometry>(this)->GetBoundingBox());

    const InterfacePtr<IEPSDisplayInfo> cache(this);
    if (!DrawsLive(data))
        return DLShape::DrawShape(data, flags);
    // The preview is drawn at once and the view is told to defer the item, so the costly recording
    // does not hold up this drawing.
    if (IsPatientUser(flags) && DefersGraphics()) {
        DLShape::DrawShape(data, flags);
        return TellView(data, &IDeferredDrawing::Defer, this);
    }
    if (EnsureRendering(data, flags, cache))
        Play(data, cache);
    else
        DLShape::DrawShape(data, flags);
}

bool PagewellPageItemShape::DrawsLive(const GraphicsData* data) const
{
    // A live page needs high-resolution vector display and a source that is present and unchanged
    // since it was linked. With a modified source the preview still shows what was placed.
    return data->GetDrawOptions().vector == DisplayLevel::kHighResolution &&
           !UtilsBoss::QueryUtils<ILinkUtils>()->IsLinkMissingOrModified(GetUIDRef(this));
}

/// The resolution at which the port flattens transparency, in the item's own inches; 0 when it flattens none.
int32_t PagewellPageItemShape::GetWantedResolution(const GraphicsData* data) const
{
    // An enlarged item needs more detail per inch of its own: 300 at a scale of 2 gives 600, and
    // at 0.5 it gives 150. The larger of the two scales counts, so neither direction comes out too
    // coarse.
    const XoMatrix toPage = InnerToPasteboardMatrix(this);
    const XoReal scale = std::max(toPage.GetXScale(), toPage.GetYScale());
    const XoReal resolution = std::floor(data->GetOption(kFlattenerResolutionOption) * scale + 0.5);
    // The limit is applied before the conversion, since a value beyond the range of int32_t could
    // not be converted.
    return resolution > 0 ? static_cast<int32_t>(std::min<XoReal>(resolution, INT32_MAX)) : 0;
}

/// False when the cache has no rendering that suits the port, and none can be made.
bool PagewellPageItemShape::EnsureRendering(GraphicsData* data, int32_t flags, IEPSDisplayInfo* cache)
{
    const bool isRetained = data->IsSet(kRetainedDrawingOption);
    // A user value of 0 marks a list without transparency, which suits any resolution. Otherwise a
    // list made at 150 is too coarse for a wanted 300, while one made at 600 is kept.
    const bool isTooCoarse = cache->GetUserValue() != 0 && cache->GetUserValue() < GetWantedResolution(data);
    // The variant is stored as the inverse of retained, so when the two are equal the list was
    // made for the other drawing mode. Clearing the port turns every kind of misfit into the
    // simple case of an empty cache.
    if (EPSDisplayInfo::From(cache).NeedsRebuild() || isTooCoarse || cache->GetBuildVariant() == isRetained)
        cache->SetDisplayListPort(nullptr);
    if (cache->GetDisplayListPort())
        return true;

    // Lets code further down know for the length of this drawing whether it is made at full
    // resolution.
    const ScopedSessionValue drawing(kItemDrawingKey, data->GetSettings().quality == GraphicQuality::kFullResolution);
    const InterfacePtr<IFileData> file(OpenItemDataStream(this));
    // Must come before DrawDirect, because RecordPage picks its recorder by this value.
    cache->SetBuildVariant(!isRetained);
    const bool needsFidelity = UseDisplayListDrawing(data) || (IsPrinting(flags) && FeedsOutput(data));
    // The port is checked as well, since DrawDirect answers kRendered without looking at the
    // result of the recording.
    return file && DrawDirect(data, file->Get(), cache, needsFidelity) == Outcome::kRendered &&
           cache->GetDisplayListPort();
}

auto PagewellPageItemShape::DrawDirect(const GraphicsData* data, const PWFile& file, IEPSDisplayInfo* cache,
                                       bool needsFidelity) -> Outcome
{
    // Tried first because it spares opening the source. It fails when no other item shows the same
    // or that item has no list.
    if (SyncPlacedContentAttributes(cache))
        return Outcome::kRendered;

    const bool isInteractive = WLocaleSetting::GetLocale().IsInteractive();
    const InterfacePtr<IImportDocOptions> options(this);
    // A source that the options already hold is used as it is; only otherwise is a hidden copy
    // opened, with minimal UI if the session is interactive.
    if (!options->GetSourceDocument())
        options->SetSourceDocument(UsedDocCopy(file, isInteractive ? Vq::kMinimalUI : Vq::kSuppressUI).Get());
    // The options let go of the source on every way out, including the early returns below, so the
    // item does not keep it after the drawing.
    const ScopeExit letGoOfSource([&] { options->SetSourceDocument(nullptr); });
    const InterfacePtr<IPageList> pages(options->GetSourceDocument());
    if (!pages)
        return Outcome::kSourceUnavailable;

    // Has to stay in scope until the page is recorded. If the page contains an item showing the
    // same file, that item's own scope is not the first, and it answers kNested instead of
    // recording without end.
    const ScopedSourceDrawing drawing(file);
    if (!drawing.IsFirst())
        return Outcome::kNested;

    // Declared outside the condition so that a mode set there lasts through the recording. It is
    // set only for an interactive session that needs fidelity and has a window.
    std::optional<ScopedDrawingMode> mode;
    if (const void* window = needsFidelity && isInteractive ? GetData<IViewValues>(data->GetView()) : nullptr)
        mode.emplace(DrawingMode::kInWindow, window);
    const UIDRef page = GetUIDRef(pages).Sibling(pages->GetNthPageUID(options->GetPageIndex()));
    // The result is not used here; whether a list was made shows in the cache's port, which
    // EnsureRendering checks.
    ImportDocUtilities()->RenderPageIntoCache(page, cache, GetWantedResolution(data));
    return Outcome::kRendered;
}

void PagewellPageItemShape::Play(GraphicsData* data, const IEPSDisplayInfo* cache)
{
    IGraphicsPort* port = data->GetGraphicsPort();
    const AutoClipToItemPath clip(port, this);
    const ItemColorScope colors(GetUIDRef(this));
    SavedPortFlags portFlags(port);
    portFlags.Add(IPortState::kFullResolution);

    const XoRect bounds = InterfacePtr<IGeometry>(this)->GetBoundingBox();
    // With display list drawing the page goes into a raster of the item first. Otherwise the
    // raster is empty and the list plays straight into the port's engine port.
    const ItemRaster raster =
        UseDisplayListDrawing(data) ? CreateItemRasterPort(this, data, bounds, false) : ItemRaster();
    const CTDXPort target(raster ? raster.port.Get() : GetEnginePort(port));
    // The raster has a port of its own that knows nothing of the destination's colour settings, so
    // they are applied to it before anything is played.
    if (raster)
        ApplyPortColorSettings(target, port);
    {
        // The inner block ends the text smoothing right after the playing, before the raster is
        // drawn.
        const AntiAliasText smoothText(GetDataBase(this), target.Get());
        CTDXDisplayListPort(cache->GetDisplayListPort()).PlayDisplayList(target);
    }
    // Only now does the raster hold the finished page, so it is brought to the real port last.
    if (raster)
        DrawItemRaster(this, port, raster, bounds, XoMatrix());
}

} // namespace

REGISTER_IMPLEMENTATION(PagewellPageItemShape, kPagewellPageItemShapeImpl);
