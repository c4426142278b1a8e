#pragma once

#include "sdk/drawing/IGraphicsPort.h"
#include "sdk/engine/TDXPaintProcs.h"

#include <vector>

/// Draws an image that comes in bands. It joins them as far as memory allows, since bands that are drawn one by one
/// show seams.
class CFlattenerSafeImage {
public:
    /// `matrix` maps the bands' bounds into user space; `flags` are `kTDXImage` bits.
    CFlattenerSafeImage(IGraphicsPort* port, const XoMatrix& matrix, uint32_t flags)
        : fPort(port), fMatrix(matrix), fFlags(flags)
    {
    }

    /// Takes a copy of the next band, which lies right below the one before and has its form. Rows have no padding.
    void Image(const TDXPixelRecord& band);
    /// Draws the bands that are still held.
    void End();

private:
    IGraphicsPort* fPort;
    XoMatrix fMatrix;
    uint32_t fFlags;
    TDXPixelRecord fHeld;
    std::vector<uint8_t> fRows;
};
