#pragma once

#include "enginebinding/NEXWrapper.h"
#include "sdk/engine/TDXColorProcs.h"

/// A tint transform, or the colours of a shading.
class CTDXFunction : public NEXInterfaceWrapper<TDXFunctionProcs> {
public:
    using NEXWrapper::NEXWrapper;

    /// The number of arguments.
    int32_t GetDimIn() const { return Ask(&TDXFunctionProcs::GetDimIn); }
    /// The number of results.
    int32_t GetDimOut() const { return Ask(&TDXFunctionProcs::GetDimOut); }
    TDXFunctionType GetType() const { return Ask(&TDXFunctionProcs::GetType); }
    /// The program of a calculator function; raises for any other type.
    TDXCalculatorProcedure GetPCFunctionData() const { return Ask(&TDXFunctionProcs::GetPCFunctionData); }
};

class CTDXFunctionList : public NEXInterfaceWrapper<TDXFunctionListProcs> {
public:
    using NEXWrapper::NEXWrapper;

    /// An empty list.
    static CTDXFunctionList NewFunctionList()
    {
        return NEXNew<CTDXFunctionList>(&TDXFunctionListProcs::NewFunctionList);
    }

    void AddFunction(const CTDXFunction& function) const { Call(&TDXFunctionListProcs::AddFunction, function.Get()); }
};
