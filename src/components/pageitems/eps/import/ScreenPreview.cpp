/*
 * Parses an EPS once and turns the result into a proxy image and, at high display quality, a
 * display list. Make picks the size and takes a ready preview image where the job has one;
 * otherwise Run draws and then settles the outcome. Draw first tries to read the file's pixels
 * directly and falls back to interpreting the PostScript. The outcome travels in two places,
 * fStatus for the parser and the global error for everything else, and Run checks both between its
 * steps.
 */
#include "components/pageitems/eps/import/ScreenPreview.h"

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/dsc/ImageEditorTags.h"
#include "components/pageitems/eps/import/EPSServer_Display_DL.h"
#include "components/pageitems/eps/import/IEPSPreferences.h"
#include "components/pageitems/eps/import/TIFFPreview.h"
#include "components/pageitems/eps/model/EPSErrors.h"
#include "components/pageitems/eps/model/ProcessPlates.h"
#include "enginebinding/Glyphane.h"
#include "rxe/glue/ImageReadingProgress.h"
#include "rxe/glue/RastronixClipping.h"
#include "rxe/glue/RastronixImage.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/drawing/GraphicsData.h"
#include "sdk/engine/XoNEXClientStream.h"
#include "sdk/images/IImageAttributes.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"

namespace {

constexpr int32_t kLargestPreviewSide = 32767;
/// Shorter streams are parsed from a copy in memory.
constexpr uint32_t kMemoryCopyLimit = 5 * 1024 * 1024;
/// Less PostScript than this is quick enough to be shown at high quality in every view.
constexpr uint32_t kSmallPostScriptLength = 256 * 1024;

// Without tags the answer is RGB, and with tags from something other than an image editor it is
// CMYK. An image editor's file is CMYK if its tags name at least one process colour.
bool PreviewsInCMYK(const UIDRef& item)
{
    const InterfacePtr<IEPSTagTable> tags(item);
    if (!tags || !IsFromImageEditor(tags))
        return tags != nullptr;
    bool cyan = false, magenta = false, yellow = false, black = false;
    return tags->GetProcessColors(cyan, magenta, yellow, black) == kTagFound && (cyan || magenta || yellow || black);
}

// Serves both the raster's colour space and the port's destination profile, which therefore have
// to be derived from the same size and document.
CTDXColorProfile WorkingProfile(IDataBase* document, const PreviewSize& size)
{
    const TDXColorFamily family = size.isCMYK ? TDXColorFamily::kCMYK : TDXColorFamily::kRGB;
    return CTDXColorProfile(UtilsBoss::QueryUtils<IColorSpaceUtils>()->GetWorkingProfile(document, family));
}

InterfacePtr<IXoStream> OpenParseStream(const EPSImportJob& job)
{
    job.stream->Seek(0);
    if (job.streamLength >= kMemoryCopyLimit)
        return InterfacePtr<IXoStream>::Share(job.stream);
    return StreamUtil::CreateMemoryStreamRead(job.stream->ReadBytes(job.streamLength));
}

} // namespace

void ScreenPreview::Make(const EPSImportJob& job)
{
    const InterfacePtr<IEPSDisplayInfo> display(job.item);
    if (!display)
        return;

    const VRNBox& box = job.info.bounds;
    const PreviewSize size = PreviewSize::Fit({double(box.x1) - box.x0, double(box.y1) - box.y0},
                                              QuerySessionPreferences<IEPSPreferences>()->GetProxyResolution() / 72,
                                              PreviewsInCMYK(job.item));
    // The pixel budget does not limit a single side: a box of 100000 by 1 points at scale 1 has
    // 100000 pixels and fits the RGB budget, but is refused here.
    if (size.width > kLargestPreviewSide || size.height > kLargestPreviewSide)
        return SetVRNError(kVRNInvalidFile);

    if (job.previewImage)
        AttachImage(job.item, job.previewImage);
    else
        ScreenPreview(job, *display, size).Run();
}

ScreenPreview::ScreenPreview(const EPSImportJob& job, IEPSDisplayInfo& display, const PreviewSize& size)
    : fJob(job), fDisplay(display),
      fRaster(size, CTDXColorSpace::NewCalColorSpace(WorkingProfile(job.GetDataBase(), size)))
{
    // At other display qualities the store and the capture stay null, and the PostScript is drawn
    // straight into the raster.
    if (GetDisplayQuality() != DisplayLevel::kHighResolution)
        return;
    fCaptureStore = std::make_shared<CVirtualXferBytes>();
    fCapture =
        CTDXDisplayListPort::NewPort(CNEXPositionableStream(CreateIndependentlyPositionableNEXStream(fCaptureStore)));
}

void ScreenPreview::Run()
{
    // One target is enough: without memory for the raster the parse can still record a display
    // list, and the reverse.
    if (fRaster.GetPort() || fCapture)
        Draw();
    if (ErrorUtils::HasError() || fStatus == kVRNCancelled)
        return ReportDrawingError();

    // Comes before the failure handling, which takes the list away again when the recording is
    // incomplete.
    fDisplay.SetDisplayListPort(fCapture.Get());
    if (fStatus != kVRNSuccess || CaptureRanOutOfMemory())
        HandleFailedParse();
    if (ErrorUtils::HasError())
        return;
    // A failed parse keeps its status even when the user accepts the gray box, so no proxy is made
    // from half-drawn pixels. A refusal changes the status to cancelled, with the same effect
    // here.
    if (fStatus == kVRNSuccess && !fShowsTIFFPreview)
        SetProxyFromImage();
    PreferHighQualityIfSmall();
}

void ScreenPreview::Draw()
{
    const InterfacePtr<IXoStream> stream = OpenParseStream(fJob);
    const CGYFontSet fonts = GlyphaneMain::NewFontSet(true);
    fDisplay.SetResolution(kDisplayListResolution);
    fDisplay.SetParseFlag(false);
    fDisplay.SetFontSet(fonts.Get());

    const CTDXColorProfile profile = WorkingProfile(fJob.GetDataBase(), fRaster.GetSize());
    if (fRaster.GetPort() && !IsColorManagementOff())
        fRaster.GetPort().SetDstProfile(profile);
    // Has to outlive both ways of drawing below, so it stays in this scope.
    const ItemColorScope itemColors(fJob.item, profile.Get());
    // Pixels that were read directly replace the recording, so Run then hands the display an empty
    // port.
    if (RenderRastronixPreview(stream))
        fCapture = {};
    else
        DrawPostScript(stream, fonts.Get());
}

/// False when the file's pixels cannot be read directly, or its PostScript draws a composite that will do.
bool ScreenPreview::RenderRastronixPreview(IXoStream* stream)
{
    const RastronixReaderRef reader = OpenRastronixEPSReader(stream, GetStreamPath(fJob.stream));
    ImageReadingProgress progress;
    XoMatrix pixelSize;
    // Plates with a composite are left to the PostScript as long as no display list is wanted.
    // With a capture, the pixels are read in either case.
    const CTDXImage image = reader && (fCapture || !reader->HasCompositeWithPlates())
                                ? CreateRastronixImage(&fDisplay, reader, pixelSize, progress.Get())
                                : CTDXImage();
    // The reader has moved the stream, and DrawPostScript must find it at its start if this method
    // answers false.
    stream->Seek(0);
    const CTDXRasterPort& raster = fRaster.GetPort();
    // An image without a raster still counts as handled: nothing is drawn, but the PostScript is
    // not parsed either.
    if (!image || !raster)
        return static_cast<bool>(image);

    const XoString title = Translated("ImportingMsg", {GetData<IFileData>(fJob.stream).GetFileName()});
    progress.ShowOn(std::make_unique<RangeProgressBar>(title, 0, 100, fJob.MayShowAlerts()));
    try {
        ApplyClipPathToTDXPort(reader, raster.Get(), false);
        raster.Image(image, ToEngine(pixelSize));
    } catch (const CNEXError& error) {
        // The exception ends here as a global error, which Run looks at next. The answer stays
        // true, so a cancelled or failed drawing does not start a second attempt through the
        // PostScript.
        ErrorUtils::XoSetGlobalErrorCode(error.Is(kNEXCancelled) ? kCancel : kFailure);
    }
    return true;
}

void ScreenPreview::DrawPostScript(IXoStream* stream, NEXContainerHandle fontSet)
{
    const CTDXRasterPort& raster = fRaster.GetPort();
    if (raster) {
        const VRNBox& box = fJob.info.bounds;
        // Moves the box to the origin and turns the y axis over, because the raster counts from
        // the top. With a box from (10, 20) to (110, 220), y = 220 lands on 0 and y = 20 on 200.
        // The minimum and maximum allow for boxes whose corners are swapped.
        raster.Concat({1, 0, 0, -1, -std::min(box.x0, box.x1), std::max(box.y0, box.y1)});
        if (fRaster.GetSize().isCMYK)
            raster.PortOptions(TDXOptionsAction::kAdd, kTDXPortSimulateOverprint);
    }

    // The parse has one target. When there is a capture it records there, and the raster gets its
    // picture from the playback below, so the file is interpreted once for both.
    const CTDXPort port = fCapture ? CTDXPort(fCapture) : CTDXPort(raster);
    ApplyProcessPlateVisibility(&fDisplay, port.Get());
    EPSServer_Display_DL server(port);
    fStatus = server.AttachCommentServer(nullptr, fJob.importFlags);
    if (fStatus != kVRNSuccess)
        return;
    fStatus = ParseEPSStream(fJob.info, server, stream,
                             {.fontSet = fontSet,
                              .resolution = float(fJob.resolution),
                              .showProgress = fJob.MayShowAlerts(),
                              .nameSource = fJob.stream,
                              .interpreterError = &fInterpreterError});
    if (fStatus != kVRNSuccess)
        return;

    if (raster && fCapture)
        fCapture.PlayDisplayList(raster);
    // The embedded preview is a last resort, for PostScript that left the server empty and has no
    // intact recording to show.
    if ((!fCaptureStore || CaptureRanOutOfMemory()) && server.IsEmpty())
        TryTIFFPreview();
}

bool ScreenPreview::CaptureRanOutOfMemory() const
{
    // A full store does not show in fStatus, which may still be a success, so the stream itself
    // has to be asked.
    return fCaptureStore && fCaptureStore->GetStreamState() == kStreamStateFailure;
}

void ScreenPreview::TryTIFFPreview()
{
    // In this mode the file's own preview has been tried already.
    if (QuerySessionPreferences<IEPSPreferences>()->GetProxyMode() == kEPSProxyAsNeeded)
        return;
    // The mode changes whether or not a preview is found. The flag then keeps Run from replacing a
    // found preview with the rendered pixels.
    SetDisplayMode(kEPSDisplayProxyOnly);
    fShowsTIFFPreview = ImportTIFFPreview(fJob.item, fJob.stream);
}

void ScreenPreview::ReportDrawingError() const
{
    // A cancel arrives as a parser status from the PostScript or as kCancel from the raster
    // drawing; both leave as the same error. Other errors are replaced by one that names the file.
    if (fStatus == kVRNCancelled || ErrorUtils::XoGetGlobalErrorCode() == kCancel)
        return SetVRNError(kVRNCancelled);
    const XoString fileName = GetData<IFileData>(fJob.stream).GetFileName();
    ErrorUtils::XoSetGlobalErrorCode(kFailure, Translated("CorruptEPSError", {fileName}));
}

void ScreenPreview::HandleFailedParse()
{
    // What was recorded before the failure is not the graphic.
    fDisplay.SetDisplayListPort(nullptr);

    // The caller comes here for a failed status or a full store, so a successful status can only
    // mean the store.
    const bool outOfMemory = fStatus == kVRNSuccess;
    if (!fJob.MayShowAlerts()) {
        outOfMemory ? SetEPSError(kEPSOutOfMemoryError) : SetVRNError(fStatus);
        return SetDisplayMode(kEPSDisplayPlain);
    }

    const EPSAlertButton answer = outOfMemory ? ShowEPSImportAlert(kEPSAlertNoScreenDisplay)
                                              : ShowEPSDisplayErrorAlert(GetClass(fJob.item), fStatus,
                                                                         GetData<IFileData>(fJob.stream).GetFileName(),
                                                                         XoString::Plain(fInterpreterError));
    // Clears what the parse or the alert left behind; otherwise Run would stop at its next error
    // check although the user accepted.
    ErrorUtils::XoSetGlobalErrorCode(kSuccess);
    if (answer == kEPSAlertAccepted)
        return SetDisplayMode(kEPSDisplayPlain);
    // A refused gray box is a cancelled import: it makes no proxy.
    fStatus = kVRNCancelled;
    SetVRNError(kVRNCancelled);
}

void ScreenPreview::SetProxyFromImage() const
{
    if (fRaster.SetAsProxyOf(fJob.item) != kSuccess)
        return;
    // Marks the proxy as rendered, to tell it from one that TIFFPreview.cpp takes from the file.
    if (const InterfacePtr<IImageAttributes> proxy{GetItemImage(fJob.item)})
        proxy->Set(ImageTag::kProxyOrigin, ProxyOrigin::kRendered);
}

void ScreenPreview::PreferHighQualityIfSmall() const
{
    // The embedded preview does not count: a file of 900 KB with a TIFF of 700 KB has 200 KB left,
    // which is below the limit of 256 KB.
    const uint32_t tiffLength = FindTIFFPreview(fJob.stream).value_or(DOSEPSBinaryHeader::Section()).length;
    if (fJob.streamLength - tiffLength < kSmallPostScriptLength && InterfacePtr<IDisplayOverride>(fJob.item))
        CmdUtils::ProcessCommand<IDisplayOverrideCmdData>(kSetDisplayOverrideCmdBoss, fJob.item,
                                                          {DisplayOverride::kHigh});
}

void ScreenPreview::SetDisplayMode(EPSDisplayMode mode) const
{
    if (const InterfacePtr<IEPSAttributes> attributes{fJob.item})
        attributes->SetDisplayMode(mode);
}
