#pragma once

#include "sdk/values/UIDRef.h"

class IXoUnknown;

/// The swatches that an item depends on, without the entries that name none.
std::vector<UIDRef> GetDependentSwatches(const IXoUnknown* item);
