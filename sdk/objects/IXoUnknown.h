// sdk/objects is the object model. A boss is an object assembled from implementations, one for each of its
// interfaces; the tables of resources/ say which. All interfaces of a boss share one reference count.
#pragma once

#include "sdk/objects/CoreID.h"
#include "sdk/values/UIDRef.h"

/// The root of every interface. Each interface names its usual ID as `kDefaultIID`.
class IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IUNKNOWN;

    /// Another interface of the same boss with a reference for the caller, or null. Use `InterfacePtr`.
    virtual IXoUnknown* QueryInterface(XoIID iid) const = 0;
    virtual void AddRef() const = 0;
    virtual void Release() const = 0;

protected:
    ~IXoUnknown() = default;
};

/// The boss itself, which every interface answers for `IID_IUNKNOWN`.
class IControllingUnknown : public IXoUnknown {
public:
    virtual ClassID GetClass() const = 0;
    /// Null for an object that lives in no database.
    virtual UIDRef GetUIDRef() const = 0;
    /// Must be called before a persistent implementation changes, so that the change can be saved and undone.
    virtual void PreDirty(const IXoUnknown* implementation) = 0;

protected:
    ~IControllingUnknown() = default;
};

/// These accept null.
ClassID GetClass(const IXoUnknown* object);
UIDRef GetUIDRef(const IXoUnknown* object);
UID GetUID(const IXoUnknown* object);
IDataBase* GetDataBase(const IXoUnknown* object);
/// The class of a stored object; none when there is no such object.
ClassID GetClass(const UIDRef& object);
/// Whether a stored object is of class `base` or of a class derived from it; false when there is no such object.
bool IsKindOf(const UIDRef& object, ClassID base);
