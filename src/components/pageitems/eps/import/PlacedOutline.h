// The outlines that an EPS item may get from its comments when it is placed.
#pragma once

#include "sdk/values/UIDRef.h"

/// Clips the item to the path that its image-editor resources name, if they name one. False without such resources.
bool ApplyEmbeddedClippingPath(const UIDRef& item);

/// Puts an item that is larger than the first bounding box of its comments into a frame that shows only that box.
/// Answers the frame, or the item when it needs none.
UID CropToStatedBox(const UIDRef& item);
