#pragma once

#include "components/pageitems/eps/import/PreviewBuffer.h"
#include "sdk/support/ByteReader.h"

/// Draws the thumbnail of an image editor's resources into the middle of the buffer, scaled down if need be. False,
/// with the buffer as it was, when there is none that can be drawn.
bool DrawThumbnail(ByteSpan resources, const PreviewBuffer& buffer);
