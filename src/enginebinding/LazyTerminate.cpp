/*
 * Keeps the static objects in an intrusive list, newest first, which the binder walks at its start
 * and its stop.
 */
#include "enginebinding/LazyTerminate.h"

#include <utility>

// Constant-initialised, so that it is ready before constructors of static objects in any
// translation unit link themselves in.
constinit LazyTerminate* LazyTerminate::sFirst = nullptr;

LazyTerminate::LazyTerminate() : fNext(std::exchange(sFirst, this)) {}

LazyTerminate::~LazyTerminate()
{
    LazyTerminate** link = &sFirst;
    while (*link != this)
        link = &(*link)->fNext;
    *link = fNext;
}

bool LazyTerminate::InitAll()
{
    for (LazyTerminate* object = sFirst; object; object = object->fNext) {
        if (!object->Init()) {
            TerminateUpTo(object);
            return false;
        }
    }
    return true;
}

void LazyTerminate::TerminateUpTo(const LazyTerminate* end)
{
    for (LazyTerminate* object = sFirst; object != end; object = object->fNext)
        object->Terminate();
}
