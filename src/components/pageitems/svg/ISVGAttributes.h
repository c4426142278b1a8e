#pragma once

#include "components/pageitems/svg/SVGID.h"
#include "sdk/objects/DataInterfaces.h"

/// On an SVG item: the mode of its document's `ISVGDocPrefs` when it was placed, or 0 if their flag was off.
using ISVGAttributes = IData<int32_t, IID_ISVGATTRIBUTES.value>;
