/*
 * Connects progress reports in both directions: the engine calls a client through the update
 * callback, and the wrapper calls an engine object through the table.
 */
#include "enginebinding/CNEXProgress.h"

#include "enginebinding/NEXClientHandOver.h"

namespace {

using ProgressTable = NEXTable<NEXProgressProcs>;

bool NEXClientProgressUpdateProc(void* client, float fraction, const char* message, uint64_t value)
{
    // A client that throws cannot go on, which is a cancel to the engine.
    return NEXGuardOr(true, [&] { return NEXClientFrom<NEXClientProgress>(client)->Update(fraction, message, value); });
}

} // namespace

bool LoadNEXProgressInterface()
{
    return ProgressTable::Load() != nullptr;
}

NEXContainerHandle NEXNewClientProgress(std::unique_ptr<NEXClientProgress> client)
{
    return NEXNewClientContainer(&NEXProgressProcs::NewClientProgress, std::move(client), NEXClientProgressUpdateProc);
}

CNEXProgress CNEXProgress::NewNullProgress()
{
    const auto* procs = ProgressTable::Load();
    // Without the table this gives an empty progress, for which Update answers false, so callers
    // carry on uncancelled.
    return CNEXProgress(procs ? procs->NewNullProgress() : nullptr, kAdopt);
}

bool CNEXProgress::Update(float fraction, const char* message, uint64_t value) const
{
    // A handle is kept only once the table has loaded, so it must be tested before Loaded() is
    // used.
    return Get() && ProgressTable::Loaded()->Update(Get(), fraction, message, value);
}
