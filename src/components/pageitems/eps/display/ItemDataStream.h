// Where an item's graphic data comes from. `item` is any interface of the item.
#pragma once

#include "sdk/objects/InterfacePtr.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/values/XoString.h"

#include <optional>

/// The resource of the item's first link, or else of its frame's; none without a link.
UIDRef FindItemLinkResource(const IXoUnknown* item);

/// The name under which the item's own link is shown.
std::optional<XoString> FindItemLinkName(const IXoUnknown* item);

/// Reads the linked file, or the data stored with the item when no file opens; null when there is neither.
InterfacePtr<IXoStream> OpenItemDataStream(const IXoUnknown* item);

/// Whether the linked file is missing or has changed, and no data is stored in its place.
bool IsItemDataMissing(const IXoUnknown* item);
