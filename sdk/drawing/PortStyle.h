// Readies a port to paint as an item's style says. Each answers false when that part of the style paints nothing.
#pragma once

#include "sdk/document/GraphicAttributes.h"
#include "sdk/drawing/IGraphicsPort.h"

/// Sets the fill's paint and overprint; `document` holds the swatches.
bool SetPortFill(IGraphicsPort* port, IDataBase* document, const GraphicStyle& style);
/// Sets the stroke's paint, overprint and pen.
bool SetPortStroke(IGraphicsPort* port, IDataBase* document, const GraphicStyle& style);
