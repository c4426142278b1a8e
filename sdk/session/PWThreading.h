#pragma once

#include <memory>
#include <pthread.h>

namespace PWThreading {

/// One value for each thread, made on first use. Define it at namespace scope: its key is taken when the library is
/// loaded and given back when it is unloaded.
template <class Value>
class ThreadLocal {
public:
    ThreadLocal()
    {
        pthread_key_create(&fKey, [](void* value) { delete static_cast<Value*>(value); });
    }
    ThreadLocal(const ThreadLocal&) = delete;
    ThreadLocal& operator=(const ThreadLocal&) = delete;
    ~ThreadLocal()
    {
        delete static_cast<Value*>(pthread_getspecific(fKey));
        pthread_key_delete(fKey);
    }

    Value& Get()
    {
        if (!pthread_getspecific(fKey))
            pthread_setspecific(fKey, new Value());
        return *static_cast<Value*>(pthread_getspecific(fKey));
    }

private:
    pthread_key_t fKey;
};

/// Whether this is the thread that started the host.
bool IsMainThread();

} // namespace PWThreading
