// sdk/engine describes the graphics, font and colour engines as a plug-in sees them: opaque handles, plain records
// and procedures that are looked up by name through the binder.
#pragma once

/// A reference-counted object of an engine: a port, a paint, an image, a stream and so on.
struct NEXContainer;
using NEXContainerHandle = NEXContainer*;
