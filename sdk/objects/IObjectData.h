#pragma once

#include "sdk/objects/DataInterfaces.h"

inline constexpr XoIID IID_IOBJECTDATA{4120};

/// Holds a reference to an object that lives in no database, as command data: `Host("ObjectData")`.
using IObjectData = IData<InterfacePtr<IXoUnknown>, IID_IOBJECTDATA.value>;
