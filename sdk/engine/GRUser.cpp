#include "sdk/engine/GRUser.h"

#include "sdk/engine/NEXCoreProcs.h"

#include <mutex>

template <class Procs>
const Procs* GetSDKEngineTable()
{
    static constinit Procs table;
    static constinit std::atomic<bool> filled = false;
    static constinit std::mutex filling;
    if (!filled) {
        const std::lock_guard lock(filling);
        filled = filled || NEXFillTable(table, GRUser::Instance().GetProcLookup());
    }
    return filled ? &table : nullptr;
}

template const NEXErrorProcs* GetSDKEngineTable();
template const NEXStringProcs* GetSDKEngineTable();
template const NEXMemoryProcs* GetSDKEngineTable();
