#pragma once

#include "host/core/BossTable.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/objects/DataInterfaces.h"
#include "sdk/streams/IXoStream.h"

/// Implements an `IData` interface whose value lasts only as long as its boss is in memory.
template <class Interface>
class TransientData : public CXoUnknown<Interface> {
public:
    using Value = typename Interface::ValueType;
    using CXoUnknown<Interface>::CXoUnknown;

    void Set(const Value& value) override { fValue = value; }
    const Value& Get() const override { return fValue; }

protected:
    Value fValue{};
};

/// Implements an `IData` interface whose value is stored with its boss; see `IXoStream::Xfer` for the value's form.
template <class Interface>
class PersistentData : public TransientData<Interface> {
public:
    using TransientData<Interface>::TransientData;

    void Set(const typename Interface::ValueType& value) override
    {
        if constexpr (requires { bool(value == value); }) {
            if (value == this->fValue)
                return;
        }
        this->PreDirty();
        this->fValue = value;
    }

    void ReadWrite(IXoStream* stream) { stream->Xfer(this->fValue); }
};

/// Implements an `IData` interface that names an object which its boss owns.
template <class Interface>
class OwnedObjectData final : public PersistentData<Interface> {
public:
    using PersistentData<Interface>::PersistentData;

    void ReadWrite(IXoStream* stream) { stream->XferObject(this->fValue); }
};
