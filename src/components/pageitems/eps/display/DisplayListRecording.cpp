/*
 * Sets up display lists for recording and parses an item's data into a port. `StartRecording` puts
 * the new list's port into the cache while it is still empty, and the parse that follows fills it.
 * `ParseIntoPort` wraps a port in a display server, has the shape build into it, and sums up the
 * result as one `ParseOutcome`. The remaining functions pass fonts, colour settings and a cancel
 * on to the host, and do nothing where its service is absent.
 */
#include "components/pageitems/eps/display/DisplayListRecording.h"

#include "components/pageitems/eps/import/EPSServer_Display_DL.h"
#include "components/pageitems/eps/model/ProcessPlates.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/drawing/ExportServices.h"
#include "sdk/drawing/IDrawManager.h"
#include "sdk/drawing/ViewServices.h"
#include "sdk/engine/XoNEXClientStream.h"
#include "sdk/session/ISession.h"

// A retained recorder writes to memory and has no host store, so it never reports a failure here.
bool ListRecorder::HasStoreFailed() const
{
    return hostStore && hostStore->GetStreamState() == kStreamStateFailure;
}

ListRecorder NewListRecorder(bool retained, bool keepsImages)
{
    ListRecorder recorder;
    // Held by the recorder as well as handed to the stream, so that `HasStoreFailed` can ask for
    // its state after recording.
    if (!retained)
        recorder.hostStore = std::make_shared<CVirtualXferBytes>();
    const CNEXPositionableStream store =
        retained ? CNEXPositionableStream::NewPositionableMemoryStream()
                 : CNEXPositionableStream(CreateIndependentlyPositionableNEXStream(recorder.hostStore));
    recorder.port = CTDXDisplayListPort::NewPort(store, keepsImages ? kTDXRecordEverything : kTDXRecordWithoutImages);
    return recorder;
}

ListRecorder StartRecording(IEPSDisplayInfo* cache, bool retained, bool keepsImages)
{
    const ListRecorder recorder = NewListRecorder(retained, keepsImages);
    // Leaves before the cache is touched, which so keeps its earlier list and variant.
    if (!recorder.port)
        return recorder;

    ApplyProcessPlateVisibility(cache, recorder.port.Get());
    if (!keepsImages)
        InstallTDXPort_DLImageCache(recorder.port.Get(), GetUIDRef(cache));
    // `DisplayListDrawing::IsCacheUsable` compares this with the kind of drawing, so it must be
    // stored together with the list it describes.
    cache->SetBuildVariant(!keepsImages);
    cache->SetDisplayListPort(recorder.port.Get());
    cache->SetResolution(kDisplayListResolution);
    return recorder;
}

ParseOutcome ParseIntoPort(DLShape& shape, DisplayListBuild build, const CTDXPort& port, IGraphicsPort* client)
{
    const auto server = MakeVRN<EPSServer_Display_DL>(port, client);
    // The shape has not been called yet, and its `WasParseSetUp` would still tell of an earlier
    // build, so false is given outright.
    if (const VRNStatus status = server->AttachCommentServer(nullptr, {.readOPILinks = client != nullptr}))
        return {.status = status, .isSetUp = false};
    // A plain pointer; `server` keeps the object alive until `IsEmpty` has been asked.
    build.server = server.get();
    const VRNStatus status = shape.BuildDisplayList(build);
    // Emptiness and the result code count only for a parse that finished. One cancelled before it
    // drew anything is not reported as empty, or `FallBack` would store the proxy-only mode for
    // good data.
    const bool isFinished = status == kVRNSuccess;
    return {.status = status,
            .isEmpty = isFinished && server->IsEmpty(),
            .isIncomplete = isFinished && shape.GetParseResult() != kSuccess,
            .isSetUp = shape.WasParseSetUp()};
}

void PublishDisplayFontSet(const IEPSDisplayInfo* cache)
{
    if (const auto registry = QuerySession<IFontSetRegistry>())
        registry->Publish(cache->GetFontSet());
}

void ApplyPortColorSettings(const CTDXPort& enginePort, const IGraphicsPort* port)
{
    if (const auto utils = UtilsBoss::QueryUtils<IPortColorUtils>())
        utils->ApplySettings(enginePort.Get(), InterfacePtr<IPortColorSettings>(port));
}

void InterruptIfCancelled(const GraphicsData* data, VRNStatus status)
{
    if (IDrawManager* manager = data->GetDrawManager(); manager && status == kVRNCancelled)
        manager->Interrupt();
}
