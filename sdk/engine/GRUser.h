#pragma once

#include "sdk/engine/NEXProc.h"

/// The host's door to its engines.
class GRUser {
public:
    static GRUser& Instance();

    /// The binder, which answers engine procedures by name.
    virtual NEXLookupProc GetProcLookup() const = 0;

protected:
    ~GRUser() = default;
};

/// A table of the binder for the SDK's own classes, which both the host and its plug-ins use; null while it cannot be
/// filled. It is declared for `NEXErrorProcs`, `NEXStringProcs` and `NEXMemoryProcs`.
template <class Procs>
const Procs* GetSDKEngineTable();
