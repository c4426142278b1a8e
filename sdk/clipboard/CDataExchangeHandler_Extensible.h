#pragma once

#include "sdk/clipboard/IDataExchangeHandler.h"
#include "sdk/objects/CXoUnknown.h"

/// Adds flavours to an extensible handler. Its boss provides the service that the handler names. The operations that
/// `IDataExchangeHandler` has too mean the same here; `scrap` is the handler's boss.
class IDataExchangeHandlerFlavorHelper : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDATAEXCHANGEHANDLERFLAVORHELPER;

    /// Helpers are asked in the order of their priorities, the highest first.
    virtual int32_t GetPriority() const = 0;
    virtual DataExchangeResponse CanInternalizeData(const DataObject& data) const = 0;
    virtual DataExchangeResponse CanConvertExternalFlavor(ExternalFlavor flavor) const = 0;
    virtual void ExternalizePromises(VqVector<FlavorPromise>& promises) const = 0;
    virtual void AddInternalizeableFlavorsToList(VqVector<XoFlavor>& flavors) const = 0;
    virtual void AddExternalizeableFlavorsToList(VqVector<ExternalFlavor>& flavors) const = 0;
    virtual ErrorCode Externalize(IXoUnknown* scrap, ExternalFlavor flavor, IXoStream* stream) = 0;
    virtual ErrorCode Internalize(IXoUnknown* scrap, XoFlavor flavor, IXoStream* stream) = 0;
    /// Called when the helper has filled the scrap.
    virtual void PostInternalize(IXoUnknown* scrap) = 0;
};

/// A handler that leaves all flavours to the helpers of one service.
class CDataExchangeHandler_Extensible : public CXoUnknown<IDataExchangeHandler> {
public:
    using CXoUnknown::CXoUnknown;

    DataExchangeResponse CanInternalizeData(const DataObject& data) const override;
    DataExchangeResponse CanConvertExternalFlavor(ExternalFlavor flavor) const override;
    void AddInternalizeableFlavorsToList(VqVector<XoFlavor>& flavors) const override;
    void AddExternalizeableFlavorsToList(VqVector<ExternalFlavor>& flavors) const override;
    void ExternalizePromises(VqVector<FlavorPromise>& promises) const override;
    ErrorCode Externalize(ExternalFlavor flavor, IXoStream* stream) override;
    ErrorCode Internalize(XoFlavor flavor, IXoStream* stream) override;
    ErrorCode Internalize(const DataObject& data) override;

protected:
    /// The service that the helpers' bosses provide.
    virtual ServiceID GetHelperServiceID() const = 0;

private:
    std::vector<InterfacePtr<IDataExchangeHandlerFlavorHelper>> QueryHelpers() const;
};
