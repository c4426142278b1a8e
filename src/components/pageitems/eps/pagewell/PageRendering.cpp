/*
 * Records a source page as a display list for an item's cache, or takes over the list of another
 * item that shows the same. For a recording, a graphics port is wrapped around the recorder's
 * engine port, given its colour settings and drawn into. The cache receives the list only as the
 * last step, so an interrupted or failed drawing never replaces what it holds. Separately, a stack
 * of files per thread lets a caller notice that it is about to draw a source inside itself.
 */
#include "components/pageitems/eps/pagewell/PageRendering.h"

#include "components/pageitems/eps/display/DisplayListRecording.h"
#include "components/pageitems/eps/model/ProcessPlates.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/document/PageItemData.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/drawing/GPortOutlineInfo.h"
#include "sdk/drawing/GraphicsData.h"
#include "sdk/drawing/IDrawManager.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/images/IImageUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/session/PWThreading.h"
#include "sdk/sources/PlacedContent.h"

#include <algorithm>

namespace {

/// The sources that this thread is in the middle of drawing, innermost last.
PWThreading::ThreadLocal<std::vector<PWFile>> gSourcesBeingDrawn;

/// The rendering serves the screen and the printer alike, so it is made for neither and keeps the source's colours.
InterfacePtr<IGraphicsPort> NewPagePort(const CTDXPort& recorder, int32_t resolution)
{
    const auto port = CreateObject<IGraphicsPort>(kGraphicsPortBoss);
    // Everything drawn through the graphics port ends up in the recorder, since it is the
    // recorder's engine port that is attached.
    InterfacePtr<IEnginePortAccess>(port)->Attach(recorder.Get());
    const InterfacePtr<IPortAttributes> attributes(port);
    attributes->SetSettings({.resolution = kDisplayListResolution, .quality = GraphicQuality::kFullResolution});
    attributes->SetOption(kEPSDrawOverrideOption, 1);
    // The caller's resolution governs flattening alone; the port itself keeps the fixed
    // kDisplayListResolution.
    attributes->SetOption(kFlattenerResolutionOption, resolution);
    attributes->SetOption(kKeepSourceColorsOption, 1);
    return port;
}

/// Has the port honour the embedded profiles that the item does.
void SetUpSeparationPreview(IGraphicsPort* port, const IXoUnknown* item)
{
    const InterfacePtr<IPortColorSettings> settings(port);
    if (!settings)
        return;
    for (const auto family : {TDXColorFamily::kGray, TDXColorFamily::kCMYK, TDXColorFamily::kRGB, TDXColorFamily::kLab})
        settings->SetUsesEmbeddedProfiles(family, IsProcessPlateVisible(item, family));
}

bool DrawArea(const UIDRef& page, const XoRect& area, IGraphicsPort* port)
{
    // Moves an edge to 0: a left edge of 36 gives a shift of -36. An edge that is almost 0 gives
    // exactly 0, so no tiny offset gets into the matrix.
    const auto shift = [](XoReal edge) { return NearlyEqual(edge, 0) ? 0 : -edge; };
    const AutoGSave saved(port);
    // The shift must precede the clip, because the area is given in the page's own coordinates and
    // has to move along with the drawing.
    port->Concat(XoMatrix::Translation(shift(area.left), shift(area.top)));
    ClipPortToRect(port, area);

    const auto manager = CreateObject<IDrawManager>(kDrawManagerBoss);
    GraphicsData data(port, {.raster = DisplayLevel::kHighResolution, .vector = DisplayLevel::kHighResolution},
                      manager);
    return manager->DrawPage(page, &data, kPlacedPageDrawFlags);
}

} // namespace

bool SyncPlacedContentAttributes(IEPSDisplayInfo* cache)
{
    const UIDRef item = GetUIDRef(cache);
    const UIDRef twin = UtilsBoss::QueryUtils<IImageUtils>()->FindItemOfSameDrawing(item);
    if (!twin)
        return false;
    // The rendering is copied in memory without a command. The account of the content is part of
    // the document, so it goes through one, but only when it differs; otherwise merely drawing the
    // item would add an undoable change.
    InterfacePtr<ICopyableInMemoryCache>(item)->CopyInMemoryCache(InterfacePtr<IEPSDisplayInfo>(twin));
    if (const PlacedContent content = GetData<IPlacedContent>(twin); content != GetData<IPlacedContent>(item)) {
        const CmdUtils::AutoUndoSequencePtr sequence(item.GetDataBase());
        CmdUtils::ProcessCommand<IPlacedContentCmdData>(kSetPlacedContentCmdBoss, item, content);
    }
    // The other item may have no rendering itself. The answer is then false although the content
    // was taken over, and the caller goes on to record the page.
    return cache->GetDisplayListPort() != nullptr;
}

ErrorCode RecordPage(const UIDRef& page, const XoRect& area, IEPSDisplayInfo* cache, int32_t resolution)
{
    // The variant must be set on the cache beforehand, as Render and EnsureRendering do, since it
    // decides the kind of list that is recorded.
    const ListRecorder recorder = NewListRecorder(/*retained=*/!cache->GetBuildVariant(), /*keepsImages=*/true);
    // Without a recorder the cache stays as it is and no error is reported, so callers have to
    // look at the display list port rather than at the result.
    if (!recorder.port)
        return kSuccess;
    const InterfacePtr<IGraphicsPort> port = NewPagePort(recorder.port, resolution);
    SetUpSeparationPreview(port, cache);
    if (!DrawArea(page, area, port))
        return kCancel;
    if (recorder.HasStoreFailed())
        return kSuccess;

    // Reached only with a whole recording that was also stored. The port, its resolution and the
    // user value belong together: EnsureRendering judges the list by them.
    cache->SetDisplayListPort(recorder.port.Get());
    cache->SetResolution(kDisplayListResolution);
    // Only transparency depends on the resolution.
    cache->SetUserValue(GetData<IPlacedContent>(cache).hasTransparency ? resolution : 0);
    return kSuccess;
}

ScopedSourceDrawing::ScopedSourceDrawing(const PWFile& source)
{
    std::vector<PWFile>& sources = gSourcesBeingDrawn.Get();
    // The search has to come before the push, or each source would find itself. Take A drawing B,
    // which shows A again: the stack is A, B, and the third scope finds A, is not first and pushes
    // nothing.
    fIsFirst = std::find(sources.begin(), sources.end(), source) == sources.end();
    fIsNoted = fIsFirst && !source.IsEmpty();
    if (fIsNoted)
        sources.push_back(source);
}

ScopedSourceDrawing::~ScopedSourceDrawing()
{
    // Scopes nest within a thread and each pushes at most one file, so the last entry is this
    // scope's own. A scope that pushed nothing must not pop, or it would remove the entry of an
    // outer drawing.
    if (fIsNoted)
        gSourcesBeingDrawn.Get().pop_back();
}
