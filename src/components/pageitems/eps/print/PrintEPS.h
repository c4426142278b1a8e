// eps/print passes the PostScript of EPS items through to a print job, with their fonts, plates and OPI images.
// Throughout, `item` is any interface of the item.
#pragma once

class GraphicsData;
class IXoUnknown;

/// Writes the item into the port's print output; the port's user space is that of the EPS. False when the item has no
/// data to pass and is not omitted either, so that it has to be drawn in some other way.
bool PrintEPS(const IXoUnknown* item, GraphicsData* data);
