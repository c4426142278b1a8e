#include "sdk/session/Platform.h"

#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace {

std::atomic<std::chrono::steady_clock::time_point> gMainThreadTimestamp;

} // namespace

uint64_t MemUtils::GetAvailPhysicalMem()
{
    // The free pages leave out the file cache, which gives way on demand; half of the machine is a steadier answer.
    return static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE) / 2;
}

uint64_t MemUtils::GetAvailContiguous()
{
    return std::min<uint64_t>(GetAvailPhysicalMem(), INT32_MAX);
}

void MainThreadTimer::UpdateTimestamp()
{
    gMainThreadTimestamp = std::chrono::steady_clock::now();
}

std::chrono::steady_clock::time_point MainThreadTimer::GetTimestamp()
{
    return gMainThreadTimestamp;
}

XoLocaleId WLocaleSetting::GetLocale()
{
    // The stand-in always runs as the layout product, in front of a user.
    return {};
}
