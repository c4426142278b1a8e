#include "enginebinding/CNEXProgress.h"

#include "enginebinding/CNEXContainerRef.h"
#include "enginebinding/NEXBinder.h"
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
    const auto* procs = ProgressTable::Load();
    if (!procs || !client)
        return nullptr;
    return procs->NewClientProgress(NEXHandOver(std::move(client)), NEXClientProgressUpdateProc, NEXDeleteClientProc);
}

CNEXProgress::CNEXProgress(NEXContainerHandle handle, bool adopt)
{
    const auto* procs = handle ? ProgressTable::Load() : nullptr;
    if (!procs)
        return;
    fHandle = handle;
    if (!adopt)
        procs->AddRef(handle);
}

CNEXProgress& CNEXProgress::operator=(CNEXProgress other) noexcept
{
    std::swap(fHandle, other.fHandle);
    return *this;
}

CNEXProgress::~CNEXProgress()
{
    if (fHandle)
        ProgressTable::Loaded()->Release(fHandle);
}

CNEXProgress CNEXProgress::NewNullProgress()
{
    const auto* procs = ProgressTable::Load();
    return CNEXProgress(procs ? procs->NewNullProgress() : nullptr, kAdopt);
}

bool CNEXProgress::Update(float fraction, const char* message, uint64_t value) const
{
    return fHandle && ProgressTable::Loaded()->Update(fHandle, fraction, message, value);
}
