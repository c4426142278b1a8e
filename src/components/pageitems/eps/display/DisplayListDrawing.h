#pragma once

#include "components/pageitems/eps/display/DisplayListRecording.h"
#include "components/pageitems/eps/display/ItemRaster.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "sdk/drawing/EngineGeometry.h"

/// Whether the item can be drawn into an engine port of the host's, and not only through a wrapper of the host port.
bool HasEngineSide(const IXoUnknown* item, const GraphicsData* data);

/// One drawing of a `DLShape` from its data: played from the cached list, or parsed. A parse goes into the item's
/// raster, or into the port and a new list at once.
class DisplayListDrawing {
public:
    DisplayListDrawing(DLShape& shape, GraphicsData* data, int32_t flags);

    void Draw(GraphicQuality quality);

private:
    bool IsRetained() const { return fData->IsSet(kRetainedDrawingOption); }
    bool IsCacheUsable() const;
    bool Build(GraphicQuality quality);
    CTDXPort PrepareBuildPort();
    ParseOutcome Parse(IXoStream* stream, const CTDXPort& port);
    void FallBack(const ParseOutcome& outcome);
    void Play();

    DLShape& fShape;
    GraphicsData* fData;
    int32_t fFlags;
    IGraphicsPort* fPort;
    InterfacePtr<IEPSDisplayInfo> fCache;
    InterfacePtr<IEPSAttributes> fAttributes;
    bool fIsPlacedPage;
    bool fHasEngineSide;
    /// The graphic's own bounds, and the matrix from its space into the item's.
    XoRect fBounds;
    XoMatrix fMatrix;
    ItemRaster fRaster;
    /// The raster's port when there is one, else the host's engine port.
    CTDXPort fTarget;
};
