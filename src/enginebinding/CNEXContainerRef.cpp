/*
 * Ties one engine reference to the lifetime of a wrapper. Every path that touches the count goes
 * through TableFor, so empty handles cost no engine call.
 */
#include "enginebinding/CNEXContainerRef.h"

#include "enginebinding/NEXBinder.h"

namespace {

/// The container table for a handle; an empty handle needs none, and so never causes a call.
const NEXContainerProcs* TableFor(NEXContainerHandle handle)
{
    return handle ? NEXTable<NEXContainerProcs>::Loaded() : nullptr;
}

} // namespace

CNEXContainerRef::CNEXContainerRef(NEXContainerHandle handle, bool adopt)
{
    const auto* containers = TableFor(handle);
    // An adopted reference is already counted. Otherwise a failed AddRef leaves the wrapper empty,
    // so the destructor won't release a reference it never got.
    if (adopt || (containers && containers->AddRef(handle) != 0))
        fHandle = handle;
}

CNEXContainerRef& CNEXContainerRef::operator=(CNEXContainerRef&& other) noexcept
{
    // Detach empties the source first, so a move onto itself releases null and keeps the handle.
    ReleaseEngineHandleViaProc(std::exchange(fHandle, other.Detach()));
    return *this;
}

CNEXContainerRef::~CNEXContainerRef()
{
    ReleaseEngineHandleViaProc(fHandle);
}

NEXContainerHandle CNEXContainerRef::DecrementWithoutDelete()
{
    if (const auto* containers = TableFor(fHandle))
        containers->DecrementWithoutDelete(fHandle);
    return Detach();
}

void ReleaseEngineHandleViaProc(NEXContainerHandle handle)
{
    if (const auto* containers = TableFor(handle))
        containers->Release(handle);
}
