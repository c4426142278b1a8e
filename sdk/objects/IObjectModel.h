#pragma once

#include "sdk/objects/IXoUnknown.h"

#include <new>

class IXoStream;

/// How the object model makes, destroys, sizes and streams the instances of one implementation.
struct ImplementationFunctions {
    /// Null when memory runs out.
    IXoUnknown* (*create)(IControllingUnknown* boss) = nullptr;
    /// Accepts null.
    void (*destroy)(IXoUnknown* implementation) = nullptr;
    uint32_t (*size)() = nullptr;
    /// Null unless the implementation is persistent.
    void (*persistence)(IXoUnknown* implementation, IXoStream* stream) = nullptr;

    template <class Class, bool persistent>
    static constexpr ImplementationFunctions Of()
    {
        ImplementationFunctions functions{
            [](IControllingUnknown* boss) -> IXoUnknown* { return new (std::nothrow) Class(boss); },
            [](IXoUnknown* implementation) { delete static_cast<Class*>(implementation); },
            []() -> uint32_t { return sizeof(Class); }};
        if constexpr (persistent)
            functions.persistence = [](IXoUnknown* implementation, IXoStream* stream) {
                static_cast<Class*>(implementation)->ReadWrite(stream);
            };
        return functions;
    }
};

/// Where a plug-in registers its implementations; on the session.
class IObjectModel : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IOBJECTMODEL;

    virtual void RegisterImplementation(PluginID owner, ImplementationID id,
                                        const ImplementationFunctions& functions) = 0;
};
