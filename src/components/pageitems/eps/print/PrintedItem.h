// What the print roads ask about an item and its port.
#pragma once

#include "components/pageitems/eps/model/DependentSwatches.h"
#include "enginebinding/PrintServices.h"
#include "sdk/drawing/GraphicsData.h"
#include "sdk/print/PrintSettings.h"
#include "sdk/swatches/Swatch.h"

/// The port's print settings, or the defaults when it has no print data.
PrintSettings GetPrintSettings(const GraphicsData* data);

/// The path of the item's link, or else of its frame's; empty when neither has one.
std::string GetItemLinkPath(const IXoUnknown* item);

/// Whether the item's linked file has been embedded in the document.
bool LinkResourceIsState2(const IXoUnknown* item);

/// Whether the job wants only a reference to the item's file.
bool OmitForOPI(const IXoUnknown* item, const GraphicsData* data);

/// Describes the item to an output. It is marked as omitted when that is asked for and it has a link path.
CTDXOPI MakeItemOPI(const IXoUnknown* item, bool omit);

/// The name of the item's first custom CMYK colour whose swatch's name is part of the process plate's, as "Cyan" is of
/// "Process Cyan".
std::optional<XoString> ItemUsesInkAsPlate(const IXoUnknown* item, const GraphicsData* data, const XoString& plateName);

/// The ink that prints a spot swatch; nothing for any other swatch, and for one whose ink is missing.
std::optional<Ink> FindSpotInk(const UIDRef& swatch);
