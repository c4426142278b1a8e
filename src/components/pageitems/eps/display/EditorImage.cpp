/*
 * Wraps the pixels of an item as an engine image and places them at the top left corner of its
 * bounds. Without image data the object stays empty, and callers must test it before they use the
 * other methods.
 */
#include "components/pageitems/eps/display/EditorImage.h"

#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/drawing/IGraphicsPort.h"
#include "sdk/support/CheckedMath.h"

EditorImage::EditorImage(const IXoUnknown* item, const CNEXProgress& progress) : fData(item)
{
    if (!fData)
        return;
    const XoRect bounds = InterfacePtr<IEPSAttributes>(item)->GetBounds().Normalized();
    fPlacement = XoMatrix::Translation(bounds.left, bounds.top);
    fImage = CTDXImage(fData->CreateImage(fPixelSize, progress.Get()), kAdopt);
}

int32_t EditorImage::GetResolution() const
{
    double x = 0, y = 0;
    return fData->GetResolution(x, y) ? SaturatingCast<int32_t>(x) : 0;
}

void EditorImage::EnterPixelSpace(IGraphicsPort* port) const
{
    port->Concat(fPlacement);
    // The clip goes between the two matrices because its path is measured in the placed image's
    // units, not in pixels.
    fData->ClipGraphicsPort(port, false);
    port->Concat(fPixelSize);
}

void EditorImage::DrawInto(const CTDXPort& port, const XoMatrix& toItem) const
{
    const AutoTDXGSave saved(port);
    // The inverse cancels a matrix that the caller applies when the recording is played.
    port.Concat(ToEngine(fPlacement * toItem.Inverse()));
    fData->ClipTDXPort(port.Get(), false);
    port.Image(fImage, ToEngine(fPixelSize));
}
