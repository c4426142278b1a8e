// How the panel's renderings get into items that exist already.
#pragma once

#include "sdk/values/Geometry.h"
#include "sdk/values/UIDRef.h"
#include "sdk/values/XoString.h"

/// The object of the open document whose database has that identity; null when either is gone.
UIDRef FindOpenObject(uint64_t database, UID uid);

/// Gives an item its MathML and SVG through the scripting model, which fits it to its frame. A failure becomes the
/// global error.
void StoreInMathItem(const UIDRef& item, const XoString& mathML, const std::string& svg, const XoRect& bounds);

/// Stores each SVG that has come back for a resized or an empty item.
void StoreRequestedSVGs();
