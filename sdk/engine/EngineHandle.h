// sdk/engine describes the graphics, font and colour engines as a plug-in sees them: opaque handles, plain records
// and procedures that are looked up by name through the binder.
#pragma once

/// A reference-counted object of an engine: a port, a paint, an image, a stream and so on.
struct NEXContainer;
using NEXContainerHandle = NEXContainer*;

/// What every container holds at the offset that the binder reports.
struct NEXPrimaryInstance {
    const void* instance = nullptr;
    /// Interned, so that names compare by pointer; null for an object without methods of its own class.
    const char* className = nullptr;
};

/// A reference-counted failure with its message; null means success.
struct NEXError;
using NEXErrorHandle = NEXError*;

/// A reference-counted, interned text.
struct NEXStringAtom;
using NEXStringAtomHandle = NEXStringAtom*;
