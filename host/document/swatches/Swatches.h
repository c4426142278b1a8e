// host/document/swatches keeps a document's swatches and inks, and turns swatches into the engine's colours.
#pragma once

#include "host/graphics/ColorSpace.h"
#include "sdk/swatches/ISwatchUtils.h"

/// Gives a new document the process inks and the swatches None, Paper, Black and Registration.
void AddReservedSwatches(IDataBase* database);
bool HasReservedSwatches(IDataBase* database);

/// How a swatch paints at that percentage, or at its own tint when that is negative; nothing for one that paints
/// nothing.
std::optional<Color> EngineColorOf(const UIDRef& swatch, XoReal percent = -1);
