#pragma once

#include "enginebinding/NEXBinder.h"

/// For a wrapper's `adopt` argument: the handle comes with a reference, which the wrapper takes over.
inline constexpr bool kAdopt = true;

/// One reference to an engine object, counted by the `AddRef` and `Release` of a table. No call is made for an empty
/// handle or through a table that was never filled, so a static reference may outlive the binder.
template <class Counting>
class NEXReference {
public:
    NEXReference() = default;
    /// Takes over the caller's reference when `adopt` is set, else adds one; empty when that fails.
    explicit NEXReference(NEXContainerHandle handle, bool adopt = false)
    {
        const Counting* counting = handle ? Table() : nullptr;
        if (counting && (adopt || counting->AddRef(handle) != 0))
            fHandle = handle;
    }
    NEXReference(const NEXReference& other) : NEXReference(other.fHandle) {}
    NEXReference(NEXReference&& other) noexcept : fHandle(other.Detach()) {}
    NEXReference& operator=(const NEXReference& other) { return *this = NEXReference(other); }
    NEXReference& operator=(NEXReference&& other) noexcept
    {
        Release(std::exchange(fHandle, other.Detach()));
        return *this;
    }
    ~NEXReference() { Release(fHandle); }

    explicit operator bool() const { return fHandle != nullptr; }
    bool operator==(const NEXReference&) const = default;
    NEXContainerHandle Get() const { return fHandle; }

    /// Empties the wrapper and releases its reference.
    void Reset() { Release(Detach()); }
    /// Empties the wrapper and hands its reference to the caller.
    NEXContainerHandle Detach() { return std::exchange(fHandle, nullptr); }

private:
    static const Counting* Table()
    {
        constexpr bool kLoadedAtStart = std::is_same_v<Counting, NEXContainerProcs>;
        return kLoadedAtStart ? NEXTable<Counting>::Loaded() : NEXTable<Counting>::Load();
    }
    static void Release(NEXContainerHandle handle)
    {
        if (const Counting* counting = handle ? NEXTable<Counting>::Loaded() : nullptr)
            counting->Release(handle);
    }

    NEXContainerHandle fHandle = nullptr;
};

/// One reference to a container; the base of every wrapper of the graphics engine.
class CNEXContainerRef : public NEXReference<NEXContainerProcs> {
public:
    using NEXReference::NEXReference;

    /// Empties the wrapper and drops its reference without deleting the object: whoever adds the next one owns it.
    NEXContainerHandle DecrementWithoutDelete()
    {
        if (Get())
            NEXTable<NEXContainerProcs>::Loaded()->DecrementWithoutDelete(Get());
        return Detach();
    }
};

/// Releases an engine object; nothing for null, or when the binder has never run.
inline void ReleaseEngineHandleViaProc(NEXContainerHandle handle)
{
    CNEXContainerRef(handle, kAdopt).Reset();
}
