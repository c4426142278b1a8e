/*
 * Routes the drawing of an EPS item to the cheapest way that serves the port. DrawShape chooses
 * between raster and direct drawing; direct drawing tries the print road first and falls back to
 * the screen road. The screen road settles the quality, and only full resolution goes on to the
 * item's data, where a link reference, the placed appearance or a deferral can still end it before
 * an image or a display list is drawn. A flag for each thread keeps nested items out, and the
 * roads that cannot use the data end at the proxy.
 */
#include "components/pageitems/eps/display/EPSShape.h"

#include "components/pageitems/eps/display/AutoClipToItemPath.h"
#include "components/pageitems/eps/display/DeferredDrawing.h"
#include "components/pageitems/eps/display/DisplayQuality.h"
#include "components/pageitems/eps/display/EPSListDrawing.h"
#include "components/pageitems/eps/display/ItemDataStream.h"
#include "components/pageitems/eps/display/ItemDisplayState.h"
#include "components/pageitems/eps/display/RastronixDrawing.h"
#include "components/pageitems/eps/print/EPSPrintRoad.h"
#include "plugin/ImplementationRegistration.h"
#include "rxe/glue/ImageReadingProgress.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/drawing/ViewServices.h"
#include "sdk/session/ISession.h"
#include "sdk/session/PWThreading.h"
#include "sdk/session/PagewellSessionDataManager.h"
#include "sdk/support/ScopeExit.h"

REGISTER_IMPLEMENTATION(EPSShape, kEPSShapeImpl);

namespace {

PWThreading::ThreadLocal<bool> gIsDrawingEPS;

/// On screen an item shows what was placed until an update takes in its changed file. A print reads the file as it now
/// is, as the pass-through of a plain EPS does, so that the composite and every plate come from the same pixels; only
/// when there is nothing to read does the proxy stand in.
bool ShowsWhatWasPlaced(const IXoUnknown* item, const GraphicsData* data)
{
    return IsItemDataMissing(item) && (!data->GetSettings().isPrinter || !OpenItemDataStream(item));
}

} // namespace

NEXContainerHandle GetDirectEnginePort(const GraphicsData* data)
{
    const NEXContainerHandle port = GetEnginePort(data->GetGraphicsPort());
    // The option to bypass the engine port is overruled by a flattening port and by an export. A
    // null result makes EPSListDrawing wrap the host port instead.
    const bool isBypassed =
        data->IsSet(kEPSThroughHostPortOption) && !CTDXFlatteningPort(port) && !data->IsSet(kExportOption);
    return isBypassed ? nullptr : port;
}

void EPSShape::DrawShape(GraphicsData* data, int32_t flags)
{
    if (gIsDrawingEPS.Get())
        return;
    // The flag is reset on each way out, exceptions included; if it stayed set, this thread would
    // skip the EPS items that follow.
    const ScopedValue guard(gIsDrawingEPS.Get(), true);
    if (UseDisplayListDrawing(data))
        DLShape::DrawShape(data, flags);
    else
        DrawDirect(data, flags, DirectDrawMode::kShape);
}

void EPSShape::DrawDirect(GraphicsData* data, int32_t flags, DirectDrawMode mode)
{
    // Print returns false when it has not dealt with the item, and only then is the screen road
    // taken.
    if (!EPSPrintRoad(*this, data, flags, mode).Print())
        DrawOnScreen(data, flags);
}

void EPSShape::DrawHostProxy(GraphicsData* data, int32_t flags)
{
    const AutoClipToItemPath clip(data->GetGraphicsPort(), this);
    // The call names the base class on purpose. A virtual call would come back to
    // EPSShape::DrawShape, which returns at once while the thread's flag is set.
    CShape::DrawShape(data, flags);
}

void EPSShape::DrawOnScreen(GraphicsData* data, int32_t flags)
{
    // Restores the port's flags at the end, so the full-resolution flag added below lasts for this
    // item only.
    SavedPortFlags portFlags(data->GetGraphicsPort());
    const bool isPrinter = data->GetSettings().isPrinter;
    if (IsDynamic(flags) && !data->IsExporting() && !isPrinter)
        return DLShape::DrawShape(data, flags);

    const DisplayChoice choice = ChooseDisplayQuality(this, data, ShowsAsRaster(this));
    if (choice.quality == GraphicQuality::kPlaceholder)
        return DrawHostProxy(data, flags);
    const bool isFull = choice.quality == GraphicQuality::kFullResolution;
    if (isFull)
        portFlags.Add(IPortState::kFullResolution);
    // The session value is set for lower qualities too, as false, and holds until this method
    // returns.
    const ScopedSessionValue drawing(kItemDrawingKey, isFull);

    const bool isPlain = InterfacePtr<IEPSAttributes>(this)->GetDisplayMode() == kEPSDisplayPlain;
    // Plain display mode wins even over full resolution. The port's leave to use the proxy is
    // ignored for a printer.
    if (isPlain || (choice.mayUseProxy && !isPrinter))
        return DrawHostProxy(data, flags);
    if (isFull)
        return DrawFromData(data, flags);
    // What is left here is a quality below full resolution. The view is told only after the
    // reduced drawing has been made.
    DLShape::DrawShape(data, flags);
    if (choice.tellView)
        TellView(data, &IDeferredDrawing::NoteReduced, this);
}

void EPSShape::DrawFromData(GraphicsData* data, int32_t flags)
{
    // The order matters: an exported reference replaces the drawing altogether, and the data is
    // not deferred or read for an item that has to show what was placed.
    if (ExportOPIReference(this, data))
        return;
    if (ShowsWhatWasPlaced(this, data))
        return DLShape::DrawShape(data, flags);
    // Something is shown at once, and the view is asked to take care of the full drawing later.
    if (IsPatientUser(flags) && DefersGraphics()) {
        DLShape::DrawShape(data, flags);
        return TellView(data, &IDeferredDrawing::Defer, this);
    }
    if (IsImageEditorEPS(this))
        DrawEditorImage(data, flags);
    else
        DrawFromList(data, flags, {});
}

void EPSShape::DrawEditorImage(GraphicsData* data, int32_t flags)
{
    // Declared before the image, which is given its progress object, so that it outlives the
    // image.
    ImageReadingProgress progress;
    const EditorImage image(this, progress.Get());
    // An empty image makes the list be recorded from the item's PostScript. The progress bar is
    // set up only after this test, so such an item does not show the reading bar.
    if (!image)
        return DrawFromList(data, flags, image);
    progress.ShowOn(std::make_unique<DocWindowProgressBar>(GetProgressText("ReadingMsg"), 0, 100));
    try {
        // When the direct way declines, the same image is recorded into a list, so it has to live
        // until both attempts are over.
        if (!DrawRastronixImage(*this, data, flags, image))
            DrawFromList(data, flags, image);
    } catch (const CNEXError& error) {
        // Damaged pixels are not met before they are drawn, and must not keep the rest of the page from showing.
        InterruptIfCancelled(data, error.Is(kNEXCancelled) ? kVRNCancelled : kVRNInvalidFile);
        // Reached when the pixels are damaged; a cancelled reading has been broken off by the call
        // above.
        DrawHostProxy(data, flags);
    }
}

void EPSShape::DrawFromList(GraphicsData* data, int32_t flags, const EditorImage& image)
{
    // This test is made before a list drawing exists, so a coverage-only drawing with a suitable
    // proxy neither parses nor records.
    if (ProxyIsGoodEnough(this, data))
        return DrawHostProxy(data, flags);
    EPSListDrawing(*this, data, flags, image).Draw();
}
