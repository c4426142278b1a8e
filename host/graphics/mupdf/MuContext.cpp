#include "host/graphics/mupdf/MuContext.h"

#include <atomic>
#include <thread>

// MuPDF holds its locks only for a moment, around each allocation among others: a thread that sleeps on one would
// lose more time than it waits.
struct MuContext::Locks {
    std::atomic_flag held[FZ_LOCK_MAX] = {};
    fz_locks_context calls{this, &Lock, &Unlock};

    static void Lock(void* self, int lock)
    {
        while (static_cast<Locks*>(self)->held[lock].test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    static void Unlock(void* self, int lock) { static_cast<Locks*>(self)->held[lock].clear(std::memory_order_release); }
};

MuContext::MuContext() : fLocks(std::make_shared<Locks>())
{
    fContext = fz_new_context(nullptr, &fLocks->calls, FZ_STORE_DEFAULT);
    if (!fContext)
        throw std::bad_alloc();
    fz_set_error_callback(fContext, nullptr, nullptr);
    fz_set_warning_callback(fContext, nullptr, nullptr);
}

std::unique_ptr<MuContext> MuContext::Clone() const
{
    fz_context* clone = fz_clone_context(fContext);
    if (!clone)
        throw std::bad_alloc();
    fz_set_error_callback(clone, nullptr, nullptr);
    fz_set_warning_callback(clone, nullptr, nullptr);
    std::unique_ptr<MuContext> made(new MuContext(clone));
    made->fLocks = fLocks;
    return made;
}

bool MuContext::Protect(void (*run)(void*), void* calls) const
{
    // clang-format off
    fz_try(fContext) run(calls);
    fz_catch(fContext) return false;
    // clang-format on
    return true;
}
