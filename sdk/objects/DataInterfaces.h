#pragma once

#include "sdk/objects/InterfacePtr.h"
#include "sdk/values/Geometry.h"
#include "sdk/values/PWFile.h"

/// An interface that holds one value, as command data or stored with its boss. A boss may carry it under other IDs.
template <class Value, uint32_t iid>
class IData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID{iid};
    using ValueType = Value;

    virtual void Set(const Value& value) = 0;
    virtual const Value& Get() const = 0;
};

// The host implements each of these under its name without the I: `Host("BoolData")` in a boss table. "OwnedUIDData"
// is an `IUIDData` whose object is copied and deleted with the boss.
using IBoolData = IData<bool, IID_IBOOLDATA.value>;
using IIntData = IData<int32_t, IID_IINTDATA.value>;
using IStringData = IData<XoString, IID_ISTRINGDATA.value>;
using IRectData = IData<XoRect, IID_IRECTDATA.value>;
using IClassIDData = IData<ClassID, IID_ICLASSIDDATA.value>;
using IUIDData = IData<UID, IID_IUIDDATA.value>;
using IUIDRefData = IData<UIDRef, IID_IUIDREFDATA.value>;
using IIntListData = IData<std::vector<int32_t>, IID_IINTLISTDATA.value>;
using IPointListData = IData<std::vector<XoPoint>, IID_IPOINTLISTDATA.value>;
/// On a stream over a file: that file.
using IFileData = IData<PWFile, IID_IFILEDATA.value>;

/// The value that an object (an interface or a `UIDRef`) holds; the empty value when it lacks the interface.
template <class Data, class Object>
typename Data::ValueType GetData(const Object& object, XoIID iid = Data::kDefaultIID)
{
    const InterfacePtr<Data> data(object, iid);
    return data ? data->Get() : typename Data::ValueType{};
}

/// Gives an object a value; false when it lacks the interface.
template <class Data, class Object>
bool SetData(const Object& object, const typename Data::ValueType& value, XoIID iid = Data::kDefaultIID)
{
    const InterfacePtr<Data> data(object, iid);
    if (data)
        data->Set(value);
    return data != nullptr;
}
