/*
 * Draws an item at full resolution by way of a display list. Draw looks for a list in the item's
 * cache or in that of an item of the same file, checks that it suits this drawing, and otherwise
 * has Build record a new one from the data or from a ready image. Play then sends the list to the
 * target port, or hands it over as one graphic where the port takes that. The cache carries the
 * list from one step to the next, and a recording or playback that fails empties it.
 */
#include "components/pageitems/eps/display/EPSListDrawing.h"

#include "components/pageitems/eps/display/AutoClipToItemPath.h"
#include "components/pageitems/eps/display/EPSDisplayInfo.h"
#include "components/pageitems/eps/display/EditorImage.h"
#include "components/pageitems/eps/display/ItemDataStream.h"
#include "components/pageitems/eps/display/ItemDisplayState.h"
#include "sdk/document/PageItemData.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/drawing/ViewServices.h"
#include "sdk/engine/NEXProgressWrapper.h"
#include "sdk/fonts/IFontManager.h"
#include "sdk/images/IImageUtils.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/session/ISession.h"

namespace {

constexpr int32_t kInksSeparatedByDevice = 3;

/// This procset draws custom colours in one way for plates and in another for the screen.
constexpr char kPlateAwareProcSet[] = "Kelvo_TDX_Core";

/// Adds the document's own fonts of the names that the item needs, so that an exporter embeds those.
void AddDocumentFonts(const CGYFontSet& fontSet, const UIDRef& item)
{
    const InterfacePtr<IFontNames> names(item);
    if (!names)
        return;
    const InterfacePtr<IFontManager> fonts(item.GetDataBase()->GetRoot());
    VqVector<XoString> needed;
    names->GetNeededFontNames(needed);
    // Without a font manager the loop does not start. Names are taken from last to first, and one
    // whose font is missing or not installed adds nothing.
    for (auto name = needed.rbegin(); fonts && name != needed.rend(); ++name) {
        if (const auto font = fonts->FindFont(*name); font && font->GetStatus() == IXoFont::Status::kInstalled)
            fontSet.AddFont(CGYFontDict(font->GetEngineFont()));
    }
}

} // namespace

// The port must itself be a graphic recorder. DrawAsWholeGraphic relies on that test when it uses
// the recorder interface without checking it.
bool TakesWholeGraphics(const GraphicsData* data)
{
    return HasInterface(data->GetGraphicsPort(), IID_IGRAPHICRECORDER) && data->IsSet(kRetainedDrawingOption) &&
           !data->IsSet(kOverprintPreviewOption) && !data->IsSet(kKeepSourceColorsOption) &&
           !data->IsSet(kFlattenOption);
}

EPSListDrawing::EPSListDrawing(EPSShape& shape, GraphicsData* data, int32_t flags, const EditorImage& image)
    : fShape(shape), fData(data), fFlags(flags), fImage(image), fPort(data->GetGraphicsPort()),
      fItem(GetUIDRef(&shape)), fCache(&shape), fAttributes(&shape), fTarget(GetDirectEnginePort(data))
{
}

void EPSListDrawing::Draw()
{
    if (!fCache)
        return;
    // The target is null when the item has to go through the host port. A wrapper around that port
    // then takes its place, so that the later steps can treat both cases alike.
    if (!fTarget)
        fTarget = CTDXPort(NewTDXPort_Wrapper(fPort), kAdopt);
    const AntiAliasText smoothText(fItem.GetDataBase(), fTarget.Get());
    // IsListCurrent may only be asked once a list has been found. Build returns false when it has
    // already drawn the item in another way, and playing after that would draw it twice.
    const bool isReused = FindList() && IsListCurrent();
    if (isReused || Build())
        Play(isReused);
}

bool EPSListDrawing::IsForPlates() const
{
    // An ink option that is absent does not mean plates. When it is present, a masked value of 3
    // gives false and any other value gives true.
    return fData->IsSet(kEPSDrawOverrideOption) ||
           (fData->FindOption(kInkOutputOption) &&
            (fData->GetOption(kInkOutputOption) & kInkOutputMask) != kInksSeparatedByDevice);
}

/// Looks in the item's cache, and then in that of another item of the same file.
bool EPSListDrawing::FindList()
{
    if (HasCachedList(fCache))
        return true;
    const auto images = UtilsBoss::QueryUtils<IImageUtils>();
    const InterfacePtr<IEPSDisplayInfo> twin(images ? images->FindItemOfSameFile(fItem) : UIDRef());
    const InterfacePtr<ICopyableInMemoryCache> copier(&fShape);
    if (twin && copier)
        copier->CopyInMemoryCache(twin);
    // The cache is asked again because the twin may itself hold no list that can be played.
    return HasCachedList(fCache);
}

bool EPSListDrawing::IsListCurrent() const
{
    // The build variant is the opposite of the retained option, so equal values mean a mismatch: a
    // variant of true with the option set rejects the list.
    if (fCache->GetBuildVariant() == fData->IsSet(kRetainedDrawingOption))
        return false;
    const UIDList* swatches = fAttributes->GetDependentList();
    // A list parsed for the other purpose, plates or screen, still serves if it came from an
    // image, if the item depends on no swatches, or if its data lacks the procset that tells the
    // two apart. The search for the procset comes last, so it is made only when the other tests
    // leave the matter open.
    return fImage || fCache->GetParseFlag() == IsForPlates() || !swatches || swatches->IsEmpty() ||
           !SuppliesProcSet(&fShape, kPlateAwareProcSet);
}

/// False when the item had to be drawn in some other way.
bool EPSListDrawing::Build()
{
    const InterfacePtr<IXoStream> stream = OpenItemDataStream(&fShape);
    if (!stream) {
        fShape.DLShape::DrawShape(fData, fFlags);
        return false;
    }

    // The guard has to stand before StartRecording puts the new port into the cache, so that an
    // exception in any later step removes it.
    const DropListOnException guard(fCache);
    const bool isRetained = fData->IsSet(kRetainedDrawingOption);
    const ListRecorder recorder =
        StartRecording(fCache, isRetained, isRetained || fData->IsSet(kEPSDrawOverrideOption));
    StoreFontSet();
    const ParseOutcome outcome = Record(stream, recorder.port);

    // The store is asked only after the recording, since a parse can succeed while the store
    // behind the port has failed.
    const bool hasFailed = outcome.status != kVRNSuccess || recorder.HasStoreFailed();
    // The proxy shows what the import saw of the data, and stands in for a drawing that is known to fall short.
    const bool isProxyBetter = (outcome.isEmpty || outcome.isIncomplete) && GetItemImage(fItem);
    // Without a proxy to fall back on, an empty or incomplete list is kept and played.
    if (!hasFailed && !isProxyBetter)
        return true;
    // The list goes before anything else is drawn, so that the next drawing does not find it.
    // After a failure the display mode stays as it was and a later drawing may try again, whereas
    // a proxy that is better is noted on the item.
    fCache->SetDisplayListPort(nullptr);
    if (hasFailed) {
        fShape.DrawHostProxy(fData, fFlags);
    } else {
        StoreDisplayMode(&fShape, kEPSDisplayProxyOnly);
        fShape.DLShape::DrawShape(fData, fFlags);
    }
    return false;
}

void EPSListDrawing::StoreFontSet()
{
    const CGYFontSet fontSet = GlyphaneMain::NewFontSet(true);
    fCache->SetFontSet(fontSet.Get());
    if (!fData->IsExporting())
        return;
    // The document's fonts are added before the set is published, so that an exporter finds them
    // in it.
    if (fontSet)
        AddDocumentFonts(fontSet, fItem);
    PublishDisplayFontSet(fCache);
}

ParseOutcome EPSListDrawing::Record(IXoStream* stream, const CTDXPort& recorder)
{
    const ItemColorScope colors(fItem);
    const AutoGSave saved(fPort);
    const AutoClipToItemPath clip(fPort, &fShape, false);
    const PlacedGraphicScope graphic(fPort, fItem);
    if (fImage) {
        // The flip is not concatenated here but passed on, and DrawInto applies its inverse. Play
        // concatenates the flip before it plays the list, so the two cancel and the image lands at
        // its own placement.
        fImage.DrawInto(recorder, FlipWithin(fAttributes->GetBounds()));
        return {};
    }
    fPort->Concat(FlipWithin(fAttributes->GetBounds()));
    const DisplayListBuild build{.stream = stream,
                                 .cache = fCache,
                                 .bounds = fAttributes->GetBounds(),
                                 .flags = fAttributes->GetFlags(),
                                 .showProgress = true,
                                 .parser = {.forPlates = IsForPlates()}};
    const ParseOutcome outcome = ParseIntoPort(fShape, build, recorder, nullptr);
    // If this ends the drawing with an exception, the guard in Build drops what was recorded so
    // far.
    InterruptIfCancelled(fData, outcome.status);
    return outcome;
}

/// `announce` is false when the recording has just told an exporter of the item.
void EPSListDrawing::Play(bool announce)
{
    // A reused list has not gone through StoreFontSet in this drawing, so its fonts are published
    // here.
    if (fData->IsExporting())
        PublishDisplayFontSet(fCache);
    const AutoGSave saved(fPort);
    const AutoClipToItemPath clip(fPort, &fShape, false);
    const ItemColorScope colors(fItem);
    const PlacedGraphicScope graphic(announce ? fPort : nullptr, fItem);
    fPort->Concat(FlipWithin(fAttributes->GetBounds()));

    const CTDXDisplayListPort list(fCache->GetDisplayListPort());
    const CNEXProgress progress(std::make_unique<NEXProgressWrapper>(
        std::make_unique<DocWindowProgressBar>(fShape.GetProgressText("DrawingMsg"), 0, 100, false)));
    // Empties the target's current path, so that nothing left in it joins the first mark of the
    // list.
    fTarget.NewPath();
    const PlaybackScope playback(fItem, fData);
    if (!DrawAsWholeGraphic())
        list.PlayDisplayList(fTarget, progress);
    // A list that fails in playback is dropped, and the next drawing has to find or record
    // another. Marks that were already painted stay.
    if (list.HasError() || fTarget.HasError())
        fCache->SetDisplayListPort(nullptr);
}

bool EPSListDrawing::DrawAsWholeGraphic()
{
    EPSDisplayInfo& cache = EPSDisplayInfo::From(fCache);
    const InterfacePtr<IPortState> state(fPort);
    // The graphic is built last, as that plays the whole list once. If any condition fails,
    // nothing has been drawn and Play goes on with the single marks.
    if (!TakesWholeGraphics(fData) || !state || !cache.BuildOverprintStrippedGraphic(fData))
        return false;
    // The graphic was recorded without the item's placement, so the port's present matrix, which
    // includes the flip from Play, goes along with it.
    InterfacePtr<IGraphicRecorder>(fPort)->DrawGraphic(cache.GetStrippedGraphic().Get(), state->GetMatrix(),
                                                       state->GetFlags());
    return true;
}
