#pragma once

#include "enginebinding/CNEXProgress.h"
#include "enginebinding/CTDXPort.h"
#include "rxe/glue/IRastronixEPSImageData.h"
#include "sdk/objects/InterfacePtr.h"

/// The pixels of an image-editor EPS, which are drawn in place of its PostScript.
class EditorImage {
public:
    /// No image.
    EditorImage() = default;
    /// No image either unless the item's linked file can be read directly. `item` is any interface of the item.
    explicit EditorImage(const IXoUnknown* item, const CNEXProgress& progress = {});

    explicit operator bool() const { return static_cast<bool>(fImage); }
    /// It reads the file each time that it is drawn.
    const CTDXImage& Get() const { return fImage; }
    /// The horizontal pixels to the inch, rounded down; 0 when that is not known.
    int32_t GetResolution() const;

    /// Clips a port to the clipping path, and changes its user space from the item's to that of the pixels.
    void EnterPixelSpace(IGraphicsPort* port) const;
    /// Draws the image, clipped, into a port whose user space is that of the PostScript, which `toItem` maps into the
    /// item's.
    void DrawInto(const CTDXPort& port, const XoMatrix& toItem) const;

private:
    InterfacePtr<IRastronixEPSImageData> fData;
    /// These map points from the image's top left into the item's space, and pixels into those points.
    XoMatrix fPlacement;
    XoMatrix fPixelSize;
    CTDXImage fImage;
};
