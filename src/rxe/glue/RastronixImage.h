// A reader's pixels as an engine image.
#pragma once

#include "enginebinding/CNEXProgress.h"
#include "enginebinding/CTDXImage.h"
#include "rxe/glue/RastronixColor.h"

/// An image that keeps the reader and pulls pixels from it when it is drawn; `matrix` becomes the size of a pixel in
/// points. Empty for an image that is not accepted or whose high-resolution bounding box is empty.
CTDXImage CreateRastronixImage(const IXoUnknown* item, const RastronixReaderRef& reader, XoMatrix& matrix,
                               const CNEXProgress& progress, AcceptedImages accepted = {});

/// The pixels to the inch; zeros and false for an empty high-resolution bounding box.
bool GetRastronixResolution(const RastronixReaderRef& reader, double& x, double& y);

/// The width and height of the high-resolution bounding box, in points.
XoPoint GetRastronixExtent(const RXE::RastronixEPSReader& reader);
