// host/clipboard makes page items of what another application has put on the clipboard.
#pragma once

#include "sdk/values/Geometry.h"
#include "sdk/values/UIDRef.h"

#include <string>

/// Offers the bytes as a graphic to the import providers that read a graphic's clipboard flavours, and else to the data
/// exchange handlers as text. The top left
/// of the result, or of the bounding box of PostScript that becomes page items, goes to a point of the page. Answers
/// the graphic or the group; after a failure, which is the global error, it answers none and the document is as it was.
UIDRef PasteBytes(const std::string& bytes, const UIDRef& page, const XoPoint& topLeft, Vq::UIFlags uiFlags);
