/*
 * Draws one item by playing its cached display list when that still fits, and otherwise by parsing
 * its data. `Draw` settles the target, then calls `Play` or `Build`; `Build` opens the stream,
 * lets `PrepareBuildPort` choose where the parse draws, and calls `FallBack` when the parse fails
 * or draws nothing. The steps share `fTarget` and `fRaster`, so both have to be settled before any
 * of them runs. The cache carries the list and the font set from one drawing to the next.
 */
#include "components/pageitems/eps/display/DisplayListDrawing.h"

#include "components/pageitems/eps/display/EditorImage.h"
#include "components/pageitems/eps/display/ItemDataStream.h"
#include "components/pageitems/eps/display/ItemDisplayState.h"
#include "components/pageitems/eps/model/ProcessPlates.h"
#include "enginebinding/Glyphane.h"
#include "sdk/document/IGeometry.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/drawing/ViewServices.h"
#include "sdk/session/PagewellSessionDataManager.h"

bool HasEngineSide(const IXoUnknown* item, const GraphicsData* data)
{
    return GetEnginePort(data->GetGraphicsPort()) || GetClass(item) == kPagewellPageItemBoss;
}

DisplayListDrawing::DisplayListDrawing(DLShape& shape, GraphicsData* data, int32_t flags)
    : fShape(shape), fData(data), fFlags(flags), fPort(data->GetGraphicsPort()), fCache(&shape), fAttributes(&shape),
      fIsPlacedPage(GetClass(&shape) == kPagewellPageItemBoss), fHasEngineSide(HasEngineSide(&shape, data)),
      fTarget(GetEnginePort(fPort))
{
    if (fAttributes) {
        // The bounding box found in the data goes before the stored bounds. Without attributes
        // both the bounds and the matrix keep their defaults.
        fBounds = FindDSCBoundingBox(&shape).value_or(fAttributes->GetBounds());
        fMatrix = FlipWithin(fBounds);
    }
}

void DisplayListDrawing::Draw(GraphicQuality quality)
{
    // Without a cache nothing is drawn, not even the proxy.
    if (!fCache)
        return;
    const XoRect itemBounds = InterfacePtr<IGeometry>(&fShape)->GetBoundingBox();
    if (fHasEngineSide && UseDisplayListDrawing(fData))
        fRaster = CreateItemRasterPort(&fShape, fData, itemBounds, true);
    if (fRaster)
        fTarget = fRaster.port;

    // Made only after the raster's port may have replaced the target, since it applies to the port
    // it is given.
    const AntiAliasText smoothText(GetDataBase(&fShape), fTarget.Get());
    // Asked once, before `Build`, because a build records a new list and would change the answer.
    const bool isBuilt = !IsCacheUsable();
    if (isBuilt && !Build(quality))
        return;
    // The parse of an item with attributes has drawn it already.
    if (!isBuilt || !fAttributes)
        Play();
    if (fRaster)
        DrawItemRaster(&fShape, fPort, fRaster, itemBounds, fMatrix);
}

bool DisplayListDrawing::IsCacheUsable() const
{
    // The variant is true for a list recorded without images. An ordinary item drawn without
    // retaining stores true, and true != false lets the next such drawing use the list; a retained
    // drawing compares true != true and builds a new one.
    return HasCachedList(fCache) && fHasEngineSide && !UseDisplayListDrawing(fData) &&
           fCache->GetBuildVariant() != IsRetained();
}

/// False when the item had to be drawn in some other way.
bool DisplayListDrawing::Build(GraphicQuality quality)
{
    // Lasts until `Build` returns, so the fallback drawings see the value as well.
    const ScopedSessionValue drawing(kItemDrawingKey, quality == GraphicQuality::kFullResolution);
    const InterfacePtr<IXoStream> stream = OpenItemDataStream(&fShape);
    if (!stream) {
        fShape.DrawProxyImage(fData, fFlags);
        return false;
    }

    const ParseOutcome outcome = Parse(stream, PrepareBuildPort());
    // Tells the draw manager first; a cancelled parse then still goes on to `FallBack`, which
    // draws the plain shape.
    InterruptIfCancelled(fData, outcome.status);
    if (outcome.status == kVRNSuccess && !outcome.isEmpty)
        return true;
    FallBack(outcome);
    return false;
}

CTDXPort DisplayListDrawing::PrepareBuildPort()
{
    // With only the host port to draw on, the parse goes through a wrapper and no list is
    // recorded, so the next drawing parses again.
    if (!fHasEngineSide) {
        const CTDXPort wrapper(NewTDXPort_Wrapper(fPort), kAdopt);
        ApplyProcessPlateVisibility(&fShape, wrapper.Get());
        return wrapper;
    }
    if (fRaster) {
        ApplyPortColorSettings(fRaster.port, fPort);
        return fRaster.port;
    }
    // One parse both records the list and draws on the target, which is why `Draw` does not play a
    // list just built for an item with attributes.
    const CTDXMultiPlexPort both = CTDXMultiPlexPort::NullPort();
    both.AppendPort(StartRecording(fCache, IsRetained(), fIsPlacedPage || IsRetained()).port);
    both.AppendPort(fTarget);
    return both;
}

ParseOutcome DisplayListDrawing::Parse(IXoStream* stream, const CTDXPort& port)
{
    const DropListOnException guard(fCache);
    std::optional<ItemColorScope> colors;
    if (fRaster)
        colors.emplace(GetUIDRef(&fShape));
    // Has to come before the publishing and the parse, as both take the font set from the cache.
    fCache->SetFontSet(GlyphaneMain::NewFontSet(true).Get());
    if (fData->IsExporting())
        PublishDisplayFontSet(fCache);

    if (const EditorImage image = fRaster ? EditorImage(&fShape) : EditorImage()) {
        image.DrawInto(port, fMatrix);
        return {};
    }

    DisplayListBuild build{.stream = stream, .cache = fCache, .bounds = fBounds};
    const AutoGSave saved(fPort);
    // Here the build gets no server, no flags and no matrix. `Draw` plays the cached list
    // afterwards, and `Play` applies the matrix.
    if (!fAttributes) {
        const VRNStatus status = fShape.BuildDisplayList(build);
        return {.status = status, .isSetUp = fShape.WasParseSetUp()};
    }
    build.flags = fAttributes->GetFlags();
    // The parse draws in the graphic's own space, so the matrix must be in place before it starts;
    // `saved` takes it off again.
    fPort->Concat(fMatrix);
    return ParseIntoPort(fShape, build, port, fHasEngineSide ? nullptr : fPort);
}

// Drops the list first, so that a partial one is not played later. A parse that could not be set
// up gives the proxy, one that failed or was cancelled gives the plain shape, and one that
// finished without drawing anything gives the proxy and stores that choice.
void DisplayListDrawing::FallBack(const ParseOutcome& outcome)
{
    if (fCache->GetDisplayListPort())
        fCache->SetDisplayListPort(nullptr);
    // A parse that could not begin says nothing about the data, which is tried again at the next drawing.
    if (!outcome.isSetUp)
        return fShape.DrawProxyImage(fData, fFlags);
    if (!outcome.isEmpty)
        return fShape.CShape::DrawShape(fData, fFlags);
    // `ChooseRoad` sends an item with this mode to its proxy, so later drawings are spared a parse
    // that yields nothing.
    StoreDisplayMode(&fShape, kEPSDisplayProxyOnly);
    fShape.DrawProxyImage(fData, fFlags);
}

void DisplayListDrawing::Play()
{
    if (fData->IsExporting())
        PublishDisplayFontSet(fCache);
    const CTDXDisplayListPort list(fCache->GetDisplayListPort());
    if (!list || !fHasEngineSide)
        return;
    const AutoGSave saved(fPort);
    fPort->Concat(fMatrix);
    const ItemColorScope colors(GetUIDRef(&fShape));
    fTarget.NewPath();
    // An optional, because the scope has to stay open until the list has been played and not end
    // with the `if`.
    std::optional<PlaybackScope> playback;
    if (!fIsPlacedPage)
        playback.emplace(GetUIDRef(&fShape), fData);
    list.PlayDisplayList(fTarget);
}
