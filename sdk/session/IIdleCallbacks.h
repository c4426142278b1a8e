#pragma once

#include "sdk/objects/IXoUnknown.h"

inline constexpr XoIID IID_IIDLECALLBACKS{310};

/// How much a cache should give up when the host is idle.
enum class TrimMode : int32_t { kEverything = 1, kSurplus = 2 };

/// On the session: lets caches tidy up when the host is idle. A callback must not process commands; it may schedule
/// them.
class IIdleCallbacks : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIDLECALLBACKS;

    using Callback = void (*)(TrimMode mode, void* data, bool isUrgent);

    /// Callbacks of a lower priority are called first.
    virtual void Register(Callback callback, void* data, int32_t priority) = 0;
    virtual void Unregister(Callback callback, void* data) = 0;
    /// Calls them all. With `kEverything` the application's observers are also told to drop their caches.
    virtual void Run(TrimMode mode) = 0;
};
