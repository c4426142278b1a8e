#pragma once

#include "components/pageitems/eps/display/EPSShape.h"
#include "sdk/drawing/PortInterfaces.h"

/// Chooses how an EPS item reaches a printer or an export.
class EPSPrintRoad {
public:
    EPSPrintRoad(EPSShape& shape, GraphicsData* data, int32_t flags, DirectDrawMode mode);

    /// Prints the proxy, hands the item to the engine's EPS client or passes its PostScript through. False when the
    /// item is to be drawn as for the screen.
    bool Print() const;

private:
    bool IsPrinted() const;
    bool PrintsArtwork() const;
    bool UsesEPSClient(bool printsArtwork) const;
    bool OutputTakesPostScript() const;
    void PassThrough() const;

    EPSShape& fShape;
    GraphicsData* fData;
    const int32_t fFlags;
    const DirectDrawMode fMode;
    IGraphicsPort* fPort;
    const bool fIsEnginePrinter;
    const XoRect fBounds;
};

/// Hands an output port that wants it a reference to the item's file. False when the item is to be drawn.
bool ExportOPIReference(const IXoUnknown* item, const GraphicsData* data);
