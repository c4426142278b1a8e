#pragma once

#include "components/pageitems/eps/display/DLShape.h"
#include "components/pageitems/eps/display/EditorImage.h"

/// Draws an image-editor EPS from a raster that suits the port and is kept in the host's image cache. False when no
/// such raster can be had and nothing has been drawn. Raises the error of an image that is unreadable or cancelled.
bool DrawRastronixImage(DLShape& shape, GraphicsData* data, int32_t flags, const EditorImage& image);
