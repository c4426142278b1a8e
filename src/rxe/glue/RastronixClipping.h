// An image's clipping path as the clip of a port whose user space is points from the image's top left, or with `flip`
// from its bottom left. Without a path the port is not clipped.
#pragma once

#include "rxe/glue/RastronixOpening.h"

/// Clips an engine port.
void ApplyClipPathToTDXPort(const RastronixReaderRef& reader, NEXContainerHandle port, bool flip);

/// Clips a host port.
void ApplyClipPathToGraphicsPort(const RastronixReaderRef& reader, IGraphicsPort* port, bool flip);
