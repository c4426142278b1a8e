#pragma once

#include "enginebinding/CTDXDisplayList.h"
#include "sdk/values/Geometry.h"
#include "sdk/values/UIDRef.h"

/// Gives an item, by command, a proxy of a rendered SVG document: 72 pixels per inch, or fewer to stay within 1 MB.
/// An empty list or empty bounds give a blank proxy.
void MakeSVGProxy(const UIDRef& item, const XoRect& bounds, const CTDXDisplayList& list);
