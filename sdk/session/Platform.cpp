#include "sdk/session/Platform.h"

#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace {

std::atomic<XoLocaleId> gLocale;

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

XoLocaleId WLocaleSetting::GetLocale()
{
    return gLocale;
}

void WLocaleSetting::SetLocale(XoLocaleId locale)
{
    gLocale = locale;
}
