#pragma once

#include "sdk/objects/CXoUnknown.h"
#include "sdk/values/XoString.h"

/// Announces its boss as a provider of services. The host finds every boss class that has this interface.
class IVqServiceProvider : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IVQSERVICEPROVIDER;

    enum InstantiationPolicy { kPerSession = 0, kPerUse = 1 };
    enum ThreadingPolicy { kMainThreadOnly = 1, kAnyThread = 2 };

    virtual void GetName(XoString* name) = 0;
    virtual ServiceID GetServiceID() = 0;
    /// A default provider is asked before the others.
    virtual bool IsDefaultServiceProvider() = 0;
    virtual InstantiationPolicy GetInstantiationPolicy() = 0;
    virtual bool HasMultipleIDs() = 0;
    /// Appends the services of a provider that has several.
    virtual void GetServiceIDs(VqVector<ServiceID>& ids) = 0;
    virtual ThreadingPolicy GetThreadingPolicy() const = 0;
};

/// A provider of one service, made once and usable on any thread.
class CServiceProvider : public CXoUnknown<IVqServiceProvider> {
public:
    using CXoUnknown::CXoUnknown;

    void GetName(XoString*) override {}
    bool IsDefaultServiceProvider() override { return false; }
    InstantiationPolicy GetInstantiationPolicy() override { return kPerSession; }
    bool HasMultipleIDs() override { return false; }
    void GetServiceIDs(VqVector<ServiceID>&) override {}
    ThreadingPolicy GetThreadingPolicy() const override { return kAnyThread; }
};

/// The providers of a service that may run on this thread.
std::vector<InterfacePtr<IVqServiceProvider>> QueryServiceProviders(ServiceID service);

/// A signal on its way to the responders. Its boss carries the signal's data.
class ISignalMgr : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISIGNALMGR;

    virtual ServiceID GetServiceID() const = 0;
    /// Calls the `IResponder` of each provider of `signal`.
    virtual void Send(ServiceID signal) = 0;
};

class IResponder : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IRESPONDER;

    virtual void Respond(ISignalMgr* signal) = 0;
};

using CResponder = CXoUnknown<IResponder>;
