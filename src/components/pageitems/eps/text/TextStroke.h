#pragma once

#include "sdk/values/Geometry.h"

#include <vector>

/// Whether a text item's dash list counts: it does when one of its dashes, as against its gaps, has a length.
inline bool IsDashed(const std::vector<XoReal>& dashes)
{
    for (size_t index = 0; index < dashes.size(); index += 2)
        if (!NearlyEqual(dashes[index], 0))
            return true;
    return false;
}
