#pragma once

#include "sdk/postscript/VRNStatus.h"

#include <concepts>
#include <string_view>
#include <utility>

/// Names an interface of the parsing library.
using VRNInterfaceID = std::string_view;

/// The root of the parsing library's objects and of the servers that it calls.
class IqdfUnknown {
public:
    /// Sets `*result` to another interface of the object, with a reference that the caller releases.
    virtual VRNStatus QueryInterface(VRNInterfaceID id, void** result) = 0;
    /// Adds a reference and answers the new count.
    virtual uint32_t AddRef() = 0;
    /// Drops a reference and answers the new count; the object goes at 0.
    virtual uint32_t Release() = 0;

protected:
    virtual ~IqdfUnknown() = default;
};

/// Implements `IqdfUnknown` below `Interface`: the count is 1 when made and no other interface is offered. An object
/// may also live on the stack, as long as whatever it was handed to goes first.
template <class Interface>
class qdf_BaseClass : public Interface {
public:
    qdf_BaseClass() = default;
    qdf_BaseClass(const qdf_BaseClass&) = delete;
    qdf_BaseClass& operator=(const qdf_BaseClass&) = delete;

    VRNStatus QueryInterface(VRNInterfaceID, void** result) override
    {
        if (!result)
            return kVRNNullPointer;
        *result = nullptr;
        return kVRNNoInterface;
    }
    uint32_t AddRef() override { return ++fCount; }
    [[gnu::noinline]] uint32_t Release() override
    {
        const uint32_t count = --fCount;
        if (count == 0)
            delete this;
        return count;
    }

private:
    uint32_t fCount = 1;
};

/// Holds one reference to a library object or a server.
template <class Object>
class VRNPtr {
public:
    VRNPtr() = default;
    /// Adds a reference of its own.
    VRNPtr(Object* object) : fObject(object)
    {
        if (fObject)
            fObject->AddRef();
    }
    VRNPtr(const VRNPtr& other) : VRNPtr(other.fObject) {}
    VRNPtr(VRNPtr&& other) noexcept : fObject(std::exchange(other.fObject, nullptr)) {}
    template <class Other>
    VRNPtr(const VRNPtr<Other>& other) requires std::convertible_to<Other*, Object*> : VRNPtr(other.get())
    {
    }
    VRNPtr& operator=(VRNPtr other) noexcept
    {
        std::swap(fObject, other.fObject);
        return *this;
    }
    ~VRNPtr()
    {
        if (fObject)
            fObject->Release();
    }

    /// Takes over a reference that the caller holds.
    static VRNPtr Adopt(Object* object)
    {
        VRNPtr pointer;
        pointer.fObject = object;
        return pointer;
    }
    /// The interface `Object` of another object; empty when it has none.
    static VRNPtr Query(IqdfUnknown& other)
    {
        void* result = nullptr;
        other.QueryInterface(Object::kID, &result);
        return Adopt(static_cast<Object*>(result));
    }

    Object* get() const { return fObject; }
    Object* operator->() const { return fObject; }
    Object& operator*() const { return *fObject; }
    explicit operator bool() const { return fObject != nullptr; }

private:
    Object* fObject = nullptr;
};

/// Makes an object whose first reference the answer holds.
template <class Object, class... Arguments>
VRNPtr<Object> MakeVRN(Arguments&&... arguments)
{
    return VRNPtr<Object>::Adopt(new Object(std::forward<Arguments>(arguments)...));
}
