#pragma once

#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "components/pageitems/eps/import/EPSImportJob.h"
#include "components/pageitems/eps/import/PreviewRaster.h"
#include "enginebinding/CTDXDisplayList.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/streams/IXferBytes.h"

/// Gives an imported item what it shows on screen: a rendered proxy and, while the session shows documents at high
/// quality, the display list that the same parse recorded.
class ScreenPreview {
public:
    /// Failures become the global error, unless the user accepts an item that shows as a gray box.
    static void Make(const EPSImportJob& job);

private:
    ScreenPreview(const EPSImportJob& job, IEPSDisplayInfo& display, const PreviewSize& size);

    void Run();
    void Draw();
    bool RenderRastronixPreview(IXoStream* stream);
    void DrawPostScript(IXoStream* stream, NEXContainerHandle fontSet);
    bool CaptureRanOutOfMemory() const;
    void TryTIFFPreview();
    void ReportDrawingError() const;
    void HandleFailedParse();
    void SetProxyFromImage() const;
    void PreferHighQualityIfSmall() const;
    void SetDisplayMode(EPSDisplayMode mode) const;

    const EPSImportJob& fJob;
    IEPSDisplayInfo& fDisplay;
    const PreviewRaster fRaster;
    std::shared_ptr<IXferBytes> fCaptureStore;
    CTDXDisplayListPort fCapture;
    VRNStatus fStatus = kVRNSuccess;
    /// The interpreter's own words for the error behind `fStatus`, where it gave them.
    std::string fInterpreterError;
    bool fShowsTIFFPreview = false;
};
