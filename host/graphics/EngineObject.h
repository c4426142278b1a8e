// host/graphics is the graphics, font and colour engine. The host uses its classes directly; a plug-in reaches them
// only by name, through the binder in binder/.
#pragma once

#include "sdk/engine/EngineHandle.h"

#include <atomic>
#include <concepts>
#include <cstdint>
#include <utility>

/// The base of every engine object; a handle is a pointer to one. The count starts at 0.
struct NEXContainer {
    NEXContainer() = default;
    /// An object whose methods a plug-in asks for by class; the binder exports them under `className`.
    explicit NEXContainer(const char* className);
    NEXContainer(const NEXContainer&) = delete;
    NEXContainer& operator=(const NEXContainer&) = delete;
    virtual ~NEXContainer() = default;

    int32_t AddRef() const { return ++fCount; }
    void Release() const
    {
        if (--fCount == 0)
            delete this;
    }
    int32_t DecrementWithoutDelete() const { return --fCount; }
    int32_t GetRefCount() const { return fCount; }
    const NEXPrimaryInstance& GetPrimaryInstance() const { return fPrimaryInstance; }

private:
    NEXPrimaryInstance fPrimaryInstance{this};
    mutable std::atomic<int32_t> fCount = 0;
};

using EngineObject = NEXContainer;

/// Holds one reference to an engine object.
template <class Object>
class Ref {
public:
    Ref() = default;
    Ref(Object* object) : fObject(object)
    {
        if (fObject)
            fObject->AddRef();
    }
    Ref(const Ref& other) : Ref(other.fObject) {}
    Ref(Ref&& other) noexcept : fObject(other.Detach()) {}
    template <class Other>
    Ref(const Ref<Other>& other) requires std::convertible_to<Other*, Object*> : Ref(other.get())
    {
    }
    Ref& operator=(Ref other) noexcept
    {
        std::swap(fObject, other.fObject);
        return *this;
    }
    ~Ref()
    {
        if (fObject)
            fObject->Release();
    }

    /// Takes over a reference that the caller holds.
    static Ref Adopt(Object* object)
    {
        Ref ref;
        ref.fObject = object;
        return ref;
    }
    /// Hands the reference to the caller.
    Object* Detach() { return std::exchange(fObject, nullptr); }

    Object* get() const { return fObject; }
    Object* operator->() const { return fObject; }
    Object& operator*() const { return *fObject; }
    explicit operator bool() const { return fObject != nullptr; }
    bool operator==(const Ref&) const = default;

private:
    Object* fObject = nullptr;
};

template <class Object, class... Arguments>
Ref<Object> MakeRef(Arguments&&... arguments)
{
    return Ref<Object>(new Object(std::forward<Arguments>(arguments)...));
}

/// The object behind a handle, or null when there is none or it is of another kind.
template <class Object>
Object* FromHandle(NEXContainerHandle handle)
{
    return dynamic_cast<Object*>(handle);
}
