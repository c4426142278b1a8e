// Drawing an item as a raster of its own.
#pragma once

#include "enginebinding/CTDXRasterPort.h"
#include "sdk/drawing/GraphicsData.h"

struct ItemRaster {
    CTDXRasterPort port;
    /// From pixels back to the space that is drawn in.
    TDXMatrix inverse;

    explicit operator bool() const { return static_cast<bool>(port); }
};

/// A transparent raster of `bounds`, as fine as the port's raster options and the item's scale ask. With `flip` its
/// first row is at the bottom of the bounds. Empty when it would have no pixels, or more than memory holds.
ItemRaster CreateItemRasterPort(const IXoUnknown* item, const GraphicsData* data, const XoRect& bounds, bool flip);

/// Fills `bounds` with the raster, whose drawing space `matrix` maps into user space. An exporter is told that it is
/// the raster of the item.
void DrawItemRaster(const IXoUnknown* item, IGraphicsPort* port, const ItemRaster& raster, const XoRect& bounds,
                    const XoMatrix& matrix);
