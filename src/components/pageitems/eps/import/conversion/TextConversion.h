// What a text item takes from its record. `toDocument` maps PostScript space to the document's coordinates.
#pragma once

#include "components/pageitems/eps/text/EPSTextRecord.h"
#include "sdk/postscript/VRNDisplayRecord.h"

struct GraphicStyle;

/// The item's matrix, which turns and stretches the upright run about its origin.
XoMatrix TextItemMatrix(const VRNDisplayRecord& record, const XoMatrix& toDocument);

/// The item's data; `style` has the swatches that the item was given.
EPSTextRecord MakeTextRecord(const VRNDisplayRecord& record, const XoMatrix& toDocument, const GraphicStyle& style);
