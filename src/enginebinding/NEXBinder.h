// src/enginebinding is the client side of the engines' binder: procedure tables looked up by name, and value types
// over the engines' handles. A wrapper is empty, and tests false, when its object or its table cannot be had; a failed
// engine call, or a call through an empty wrapper, raises a `CNEXError`.
#pragma once

#include "sdk/engine/CNEXError.h"

/// Starts the binder; true when it runs, also when it ran before. A failed start leaves it stopped.
bool NEXInitializeClient(NEXLookupProc lookup);
/// Stops the binder and gives back what it holds; nothing while it is stopped.
void NEXTerminateClient();

/// The host's lookup function; null while the binder is stopped.
NEXLookupProc NEXGetLookup();
/// The value of the host's counter of unregistrations; 0xFFFFFFFF when it has none.
uint32_t NEXGetUnregisterCount();
/// The interned name of a container's class; null when it has none.
const char* NEXGetClassName(NEXContainerHandle handle);

/// The plug-in's copy of one of the engines' procedure tables.
template <class Procs>
class NEXTable {
public:
    /// The table, looked up again if the host's counter has changed; null when it cannot be filled.
    static const Procs* Load()
    {
        const uint32_t count = NEXGetUnregisterCount();
        if (sStamp != count) {
            if (!NEXFillTable(sProcs, NEXGetLookup()))
                return nullptr;
            sStamp = count;
        }
        return &sProcs;
    }

    /// The table as it was last filled, even after the binder has stopped; null when it never was.
    static const Procs* Loaded() { return sStamp != kNeverFilled ? &sProcs : nullptr; }

private:
    /// Every 32-bit value is a real count, so the flag lies above them.
    static constexpr uint64_t kNeverFilled = uint64_t{1} << 32;

    static constinit inline Procs sProcs;
    static constinit inline std::atomic<uint64_t> sStamp = kNeverFilled;
};
