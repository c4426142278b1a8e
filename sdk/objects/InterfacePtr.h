#pragma once

#include "sdk/objects/IDataBase.h"

#include <cstddef>
#include <utility>

/// Holds one reference to an interface until the end of its scope. Its constructors ask a boss for the interface and
/// leave the pointer null when the boss is missing or lacks it.
template <class Interface>
class InterfacePtr {
public:
    InterfacePtr() = default;
    InterfacePtr(std::nullptr_t) {}
    explicit InterfacePtr(const IXoUnknown* object, XoIID iid = Interface::kDefaultIID)
        : fInterface(object ? static_cast<Interface*>(object->QueryInterface(iid)) : nullptr)
    {
    }
    template <class Other>
    explicit InterfacePtr(const InterfacePtr<Other>& object, XoIID iid = Interface::kDefaultIID)
        : InterfacePtr(object.get(), iid)
    {
    }
    InterfacePtr(IDataBase* database, UID uid, XoIID iid = Interface::kDefaultIID)
        : fInterface(database ? static_cast<Interface*>(database->Instantiate(uid, iid)) : nullptr)
    {
    }
    explicit InterfacePtr(const UIDRef& object, XoIID iid = Interface::kDefaultIID)
        : InterfacePtr(object.GetDataBase(), object.GetUID(), iid)
    {
    }

    /// Takes over a reference that the caller holds.
    static InterfacePtr Adopt(Interface* interface)
    {
        InterfacePtr pointer;
        pointer.fInterface = interface;
        return pointer;
    }
    /// Takes a new reference to this very interface.
    static InterfacePtr Share(Interface* interface)
    {
        if (interface)
            interface->AddRef();
        return Adopt(interface);
    }

    InterfacePtr(const InterfacePtr& other) : InterfacePtr(Share(other.fInterface)) {}
    InterfacePtr(InterfacePtr&& other) noexcept : fInterface(std::exchange(other.fInterface, nullptr)) {}
    InterfacePtr& operator=(InterfacePtr other) noexcept
    {
        std::swap(fInterface, other.fInterface);
        return *this;
    }
    ~InterfacePtr()
    {
        if (fInterface)
            fInterface->Release();
    }

    Interface* get() const { return fInterface; }
    Interface* operator->() const { return fInterface; }
    operator Interface*() const { return fInterface; }

private:
    Interface* fInterface = nullptr;
};

/// A new object that lives in no database; null for an unknown class.
InterfacePtr<IXoUnknown> CreateBoss(ClassID boss);

template <class Interface>
InterfacePtr<Interface> CreateObject(ClassID boss, XoIID iid = Interface::kDefaultIID)
{
    return InterfacePtr<Interface>(CreateBoss(boss).get(), iid);
}

/// A new object of a database.
template <class Interface>
InterfacePtr<Interface> CreateObject(IDataBase* database, ClassID boss, XoIID iid = Interface::kDefaultIID)
{
    return InterfacePtr<Interface>(database, database->NewUID(boss), iid);
}

/// Whether an object has that interface.
inline bool HasInterface(const IXoUnknown* object, XoIID iid)
{
    return InterfacePtr<IXoUnknown>(object, iid) != nullptr;
}
