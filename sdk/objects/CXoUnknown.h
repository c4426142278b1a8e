#pragma once

#include "sdk/objects/InterfacePtr.h"
#include "sdk/values/Geometry.h"

#include <type_traits>

/// The base of an implementation of one interface; it forwards the root operations to its boss.
template <class Interface>
class CXoUnknown : public Interface {
public:
    explicit CXoUnknown(IControllingUnknown* boss) : fBoss(boss) {}
    CXoUnknown(const CXoUnknown&) = delete;
    CXoUnknown& operator=(const CXoUnknown&) = delete;
    virtual ~CXoUnknown() = default;

    IXoUnknown* QueryInterface(XoIID iid) const final { return fBoss->QueryInterface(iid); }
    void AddRef() const final { fBoss->AddRef(); }
    void Release() const final { fBoss->Release(); }

protected:
    /// Call before changing stored data.
    void PreDirty() { fBoss->PreDirty(this); }

    /// Stores a value that differs from the stored one, after `PreDirty`.
    template <class Value>
    void SetIfChanged(Value& field, std::type_identity_t<Value> value)
    {
        bool same;
        if constexpr (std::is_floating_point_v<Value>)
            same = NearlyEqual(field, value);
        else
            same = field == value;
        if (same)
            return;
        PreDirty();
        field = std::move(value);
    }

private:
    IControllingUnknown* fBoss;
};
