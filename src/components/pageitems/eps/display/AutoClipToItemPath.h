#pragma once

#include "sdk/drawing/IGraphicsPort.h"

#include <optional>

/// Clips a port to an item's path, if it has one. With `saveState` the clip ends with the scope.
class [[nodiscard]] AutoClipToItemPath {
public:
    /// `item` is any interface of the item, or null.
    AutoClipToItemPath(IGraphicsPort* port, const IXoUnknown* item, bool saveState = true);

private:
    std::optional<AutoGSave> fSaved;
};
