#include "host/core/FreshMemory.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

/// Linux 5.14's, for headers older than it.
#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;
#endif

/// Below this a buffer takes too few faults to be worth a call.
constexpr size_t kLeastBytes = size_t(1) << 18;

} // namespace

void SupplyPages(void* start, size_t size)
{
    if (size < kLeastBytes)
        return;
    // Only the whole pages inside the buffer, which are the buffer's alone.
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(start) + page - 1) / page * page;
    const uintptr_t end = (uintptr_t(start) + size) / page * page;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, kPopulateWrite);
}
