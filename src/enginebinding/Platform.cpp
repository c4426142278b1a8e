/*
 * Implements the platform calls with dladdr, the steady clock and a recursive mutex.
 */
#include "enginebinding/Platform.h"

#include <chrono>
#include <dlfcn.h>

namespace Platform {

std::string GetModuleFileName()
{
    // Its address lies in this library, which is how dladdr finds the right module.
    static const char anchor = 0;
    Dl_info module{};
    return dladdr(&anchor, &module) && module.dli_fname ? module.dli_fname : "";
}

uint32_t GetTickCount()
{
    using namespace std::chrono;
    // The cast wraps to 0 after 2^32 milliseconds, about 49.7 days.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int32_t GetSixtieths()
{
    constexpr double kMillisecondsInSixtieth = 16.6667;
    // Rounds down: 1000 ms give 59, not 60.
    return static_cast<int32_t>(GetTickCount() / kMillisecondsInSixtieth);
}

void CriticalSection::lock()
{
    constexpr int kSpinCount = 500;
    for (int spin = 0; spin < kSpinCount; ++spin) {
        if (fMutex.try_lock())
            return;
    }
    fMutex.lock();
}

} // namespace Platform
