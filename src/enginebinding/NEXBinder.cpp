/*
 * Starts and stops the binder, and keeps the host's lookup function, its counter of
 * unregistrations and two errors asked for in advance. `gLookup` doubles as the running flag, so a
 * second start changes nothing. The counter stamps the tables that NEXTable loads and so decides
 * when they are looked up again.
 */
#include "enginebinding/NEXBinder.h"

#include "enginebinding/LazyTerminate.h"

namespace {

// Without a counter the count never changes, so a table that was filled once is not looked up
// again.
constexpr uint32_t kCountWithoutCounter = 0xFFFFFFFF;

NEXLookupProc gLookup = nullptr;
const std::atomic<uint32_t>* gUnregisterCounter = nullptr;
int32_t gPrimaryInstanceOffset = 0;
CNEXError gStreamFailedError;
CNEXError gOutOfMemoryError;

bool LoadCore()
{
    NEXCoreProcs core;
    if (!NEXFillTable(core, gLookup))
        return false;
    gUnregisterCounter = core.NEXGetUnregisterCountAddr();
    return true;
}

bool LoadNEXContainerInterface()
{
    const auto* containers = NEXTable<NEXContainerProcs>::Load();
    if (containers)
        gPrimaryInstanceOffset = containers->GetOffsetToPrimaryInstance();
    return containers != nullptr;
}

const NEXErrorProcs* GetNEXErrorInterface()
{
    return NEXTable<NEXErrorProcs>::Load();
}

const NEXStringProcs* GetNEXStringInterface()
{
    return NEXTable<NEXStringProcs>::Load();
}

bool LoadNEXMemoryInterface()
{
    return NEXTable<NEXMemoryProcs>::Load() != nullptr;
}

bool CacheCoreErrors()
{
    const auto* errors = GetNEXErrorInterface();
    if (!errors)
        return false;
    gStreamFailedError = CNEXError(errors->GetCoreError(kNEXStreamFailed));
    gOutOfMemoryError = CNEXError(errors->GetCoreError(kNEXOutOfMemory));
    return static_cast<bool>(gStreamFailedError);
}

void ReturnToStopped()
{
    gStreamFailedError = gOutOfMemoryError = CNEXError();
    gLookup = nullptr;
}

} // namespace

bool NEXInitializeClient(NEXLookupProc lookup)
{
    if (gLookup)
        return true;
    gLookup = lookup;
    // LoadCore goes first, because NEXTable stamps each table with the counter that it finds. The
    // static objects come last, when all that their Init may need is there. A failed InitAll has
    // already terminated those it initialised, which leaves only the binder's own state to clear.
    const bool started = LoadCore() && LoadNEXContainerInterface() && CacheCoreErrors() && GetNEXStringInterface() &&
                         LoadNEXMemoryInterface() && LazyTerminate::InitAll();
    if (!started)
        ReturnToStopped();
    return started;
}

void NEXTerminateClient()
{
    if (!gLookup)
        return;
    // Before the lookup function goes, since a Terminate may still call the engine.
    LazyTerminate::TerminateAll();
    ReturnToStopped();
}

NEXLookupProc NEXGetLookup()
{
    return gLookup;
}

uint32_t NEXGetUnregisterCount()
{
    return gUnregisterCounter ? gUnregisterCounter->load() : kCountWithoutCounter;
}

const char* NEXGetClassName(NEXContainerHandle handle)
{
    if (!handle || !NEXTable<NEXContainerProcs>::Loaded())
        return nullptr;
    // The offset counts bytes, hence the char pointer.
    const char* primaryInstance = reinterpret_cast<const char*>(handle) + gPrimaryInstanceOffset;
    return reinterpret_cast<const NEXPrimaryInstance*>(primaryInstance)->className;
}
