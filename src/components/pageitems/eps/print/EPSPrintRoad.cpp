#include "components/pageitems/eps/print/EPSPrintRoad.h"

#include "components/pageitems/eps/display/AutoClipToItemPath.h"
#include "components/pageitems/eps/display/ItemDisplayState.h"
#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/print/EPSItemTDXEPSClient.h"
#include "components/pageitems/eps/print/OutputPorts.h"
#include "components/pageitems/eps/print/PrintEPS.h"
#include "components/pageitems/eps/print/PrintedItem.h"
#include "rxe/glue/IRastronixEPSImageData.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/print/ExportSettings.h"
#include "sdk/session/PagewellSessionDataManager.h"

namespace {

bool IsEnginePrinter(const IGraphicsPort* port)
{
    const InterfacePtr<IEnginePortAccess> access(port);
    return access && access->GetKind() == PortKind::kEnginePrinter;
}

bool HasCropperOverride(const GraphicsData* data)
{
    if (!data->IsSet(kCropImagesOption))
        return false;
    PWFile marker = FileUtils::GetAppFolder();
    FileUtils::AppendPath(&marker, "ImageCropperOverrideInstall");
    return FileUtils::DoesFileExist(marker);
}

bool NamesProcessColors(const IXoUnknown* item)
{
    const InterfacePtr<IEPSTagTable> tags(item);
    bool cyan = false, magenta = false, yellow = false, black = false;
    return tags && tags->GetProcessColors(cyan, magenta, yellow, black) == kTagFound &&
           (cyan || magenta || yellow || black);
}

/// Whether the image's PostScript sets screens or transfers, which would be lost with it.
bool HasPrintOptions(IRastronixEPSImageData* image)
{
    bool screens = false, transfers = false;
    if (image)
        image->GetEPSOptionFlags(screens, transfers);
    return screens || transfers;
}

} // namespace

EPSPrintRoad::EPSPrintRoad(EPSShape& shape, GraphicsData* data, int32_t flags, DirectDrawMode mode)
    : fShape(shape), fData(data), fFlags(flags), fMode(mode), fPort(data->GetGraphicsPort()),
      fIsEnginePrinter(IsEnginePrinter(fPort)), fBounds(InterfacePtr<IEPSAttributes>(&shape)->GetBounds())
{
}

bool EPSPrintRoad::Print() const
{
    if (!IsPrinted())
        return false;
    const PortSettings settings = fData->GetSettings();
    const ScopedSessionValue drawing(kItemDrawingKey, settings.quality == GraphicQuality::kFullResolution);
    if (settings.isProof) {
        fShape.DrawHostProxy(fData, fFlags);
        return true;
    }

    const bool printsArtwork = PrintsArtwork();
    if (UsesEPSClient(printsArtwork)) {
        DrawThroughEPSClient(fShape, CTDXPort(GetEnginePort(fPort)), fData, fFlags, fBounds, FlipWithin(fBounds));
        return true;
    }
    const bool passesThrough = fMode == DirectDrawMode::kClientEPS && !printsArtwork &&
                               fData->GetDrawOptions().vector == DisplayLevel::kHighResolution;
    if (passesThrough)
        PassThrough();
    return passesThrough;
}

bool EPSPrintRoad::IsPrinted() const
{
    if (fMode != DirectDrawMode::kShape)
        return fMode == DirectDrawMode::kClientEPS;
    return CShape::IsPrinting(fFlags) && GetEnginePort(fPort) && FeedsOutput(fData);
}

/// Whether what the item shows stands in for its PostScript, as for QR codes and the image editor's pixels.
bool EPSPrintRoad::PrintsArtwork() const
{
    const InterfacePtr<IRastronixEPSImageData> image(&fShape);
    const bool isQRCode = GetData<IBoolData>(&fShape);
    if (!isQRCode && OmitForOPI(&fShape, fData))
        return false;
    RastronixOpenCode code = kRastronixOpenUnreadable;
    if (isQRCode || (image && image->IsDataAvailable(&code)))
        return NamesProcessColors(&fShape) || !HasPrintOptions(image);
    return IsImageEditorEPS(&fShape) && code != kRastronixOpenUnreadable && !NamesProcessColors(&fShape) &&
           !HasPrintOptions(image);
}

bool EPSPrintRoad::OutputTakesPostScript() const
{
    return HasInterface(fPort, IID_IPRINTDATA) ? GetPrintSettings(fData).takesPostScript : fData->IsExporting();
}

bool EPSPrintRoad::UsesEPSClient(bool printsArtwork) const
{
    // The client draws the item through this road, which must not hand it to a client once more.
    if (fMode != DirectDrawMode::kShape)
        return false;
    const bool refusesPostScript = GetDirectEnginePort(fData) && fData->GetSettings().isPrinter &&
                                   !fData->IsSet(kForceEPSClientOption) && !OutputTakesPostScript();
    const bool convertsColors = (fData->GetOption(kInkOutputOption) & kInkOutputMask) != 0;
    const bool isAsked =
        fIsEnginePrinter || (!printsArtwork && (CShape::IsPrinting(fFlags) || HasCropperOverride(fData)));
    return isAsked && !refusesPostScript && !convertsColors && !fData->IsSet(kFlattenOption);
}

void EPSPrintRoad::PassThrough() const
{
    const bool hadData = [this] {
        const AutoGSave saved(fPort);
        const AutoClipToItemPath clip(fPort, &fShape, false);
        fPort->Concat(FlipWithin(fBounds));
        return PrintEPS(&fShape, fData);
    }();
    if (!hadData)
        fShape.DLShape::DrawShape(fData, fFlags);
}

bool ExportOPIReference(const IXoUnknown* item, const GraphicsData* data)
{
    IGraphicsPort* port = data->GetGraphicsPort();
    const InterfacePtr<IOutputPort> output(port);
    if (!output || !GetData<IExportPreferences>(port).omitsEPS || GetItemLinkPath(item).empty())
        return false;
    const XoRect bounds = InterfacePtr<IEPSAttributes>(item)->GetBounds();
    const XoMatrix matrix = GetData<IExportGeometry>(port).PreConcat(FlipWithin(bounds));
    const AutoClipToItemPath clip(port, item);
    output->WriteOPIReference(MakeItemOPI(item, true).Get(), bounds, matrix);
    return true;
}
