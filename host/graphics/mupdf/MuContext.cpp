#include "host/graphics/mupdf/MuContext.h"

MuContext::MuContext() : fContext(fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT))
{
    if (!fContext)
        throw std::bad_alloc();
    fz_set_error_callback(fContext, nullptr, nullptr);
    fz_set_warning_callback(fContext, nullptr, nullptr);
}

bool MuContext::Protect(void (*run)(void*), void* calls) const
{
    // clang-format off
    fz_try(fContext) run(calls);
    fz_catch(fContext) return false;
    // clang-format on
    return true;
}
