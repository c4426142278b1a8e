// When an EPS item may be drawn from less than its full data.
#pragma once

#include "sdk/drawing/GraphicsData.h"

struct DisplayChoice {
    GraphicQuality quality = GraphicQuality::kPlaceholder;
    /// The port leaves graphics to the host's own drawing, and the draw options do not overrule it.
    bool mayUseProxy = false;
    /// The proxy stands in because the item is small, and the view wants to know.
    bool tellView = false;
};

/// Whether the view, which may be null, simulates overprinting.
bool ShowsOverprint(const IView* view);

/// Chooses by the draw options for rasters when `isRaster` is set, else by those for vector graphics.
DisplayChoice ChooseDisplayQuality(const IXoUnknown* item, const GraphicsData* data, bool isRaster);

/// Whether only the covered area matters and the proxy, being opaque, covers the same.
bool ProxyIsGoodEnough(const IXoUnknown* item, const GraphicsData* data);
