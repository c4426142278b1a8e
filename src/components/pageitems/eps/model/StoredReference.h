// Following the UIDs of swatches that objects store; see `FollowReference` for other references.
#pragma once

#include "sdk/objects/StoredReference.h"

/// A stored swatch, or 0; objects that live in no database (command data) keep what they were given.
UID StoredSwatch(const IXoUnknown* holder, UID swatch);
