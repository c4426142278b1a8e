#pragma once

#include "sdk/engine/EngineHandle.h"

#include <utility>

/// For a wrapper's `adopt` argument: the handle comes with a reference, which the wrapper takes over.
inline constexpr bool kAdopt = true;

/// One reference to an engine object; the base of every wrapper.
class CNEXContainerRef {
public:
    CNEXContainerRef() = default;
    /// Takes over the caller's reference when `adopt` is set, else adds one; empty when that fails.
    explicit CNEXContainerRef(NEXContainerHandle handle, bool adopt = false);
    CNEXContainerRef(const CNEXContainerRef& other) : CNEXContainerRef(other.fHandle) {}
    CNEXContainerRef(CNEXContainerRef&& other) noexcept : fHandle(other.Detach()) {}
    CNEXContainerRef& operator=(const CNEXContainerRef& other) { return *this = CNEXContainerRef(other); }
    CNEXContainerRef& operator=(CNEXContainerRef&& other) noexcept;
    ~CNEXContainerRef();

    explicit operator bool() const { return fHandle != nullptr; }
    bool operator==(const CNEXContainerRef&) const = default;
    NEXContainerHandle Get() const { return fHandle; }

    /// Empties the wrapper and hands its reference to the caller.
    NEXContainerHandle Detach() { return std::exchange(fHandle, nullptr); }
    /// Empties the wrapper and drops its reference without deleting the object: whoever adds the next one owns it.
    NEXContainerHandle DecrementWithoutDelete();

private:
    NEXContainerHandle fHandle = nullptr;
};

/// Releases an engine object; nothing for null, or when the binder has never run.
void ReleaseEngineHandleViaProc(NEXContainerHandle handle);
