// What an item stores that steers its drawing. `item` is any interface of the item.
#pragma once

#include "components/pageitems/eps/model/IEPSAttributes.h"

#include <optional>

/// The first bounding box among the item's comments.
std::optional<XoRect> FindDSCBoundingBox(const IXoUnknown* item);

/// Whether the image editor wrote the EPS.
bool IsImageEditorEPS(const IXoUnknown* item);

/// Whether the draw options for rasters hold for the EPS, and not those for vector graphics.
bool ShowsAsRaster(const IXoUnknown* item);

/// Whether the EPS carries a procset of that name.
bool SuppliesProcSet(const IXoUnknown* item, const XoString& name);

/// Changes the item's display mode, if it has one, without making an undo step.
void StoreDisplayMode(const IXoUnknown* item, EPSDisplayMode mode);
