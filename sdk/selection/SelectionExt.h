#pragma once

#include "sdk/objects/CXoUnknown.h"
#include "sdk/selection/SelectionID.h"

class ISubject;

/// Tells the suite of a selection what happens to that selection.
class ISelectionExtension : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISELECTIONEXTENSION;

    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
    /// A subject has changed under the watched protocol. `selection` is the one whose suite is to hear of it.
    virtual void HandleChange(ClassID change, ISubject* subject, XoIID protocol, void* changedBy,
                              const IXoUnknown* selection) = 0;
    /// None when the suite watches nothing.
    virtual XoIID GetWatchedProtocol() const = 0;
    /// Something else is selected now.
    virtual void SelectionChanged() = 0;
    /// What is selected has changed in itself.
    virtual void SelectionAttributeChanged() = 0;
};

/// The extension that forwards to the hooks of a suite interface. A selection without the suite is skipped.
template <class Suite>
class SelectionExt final : public CXoUnknown<ISelectionExtension> {
public:
    using CXoUnknown::CXoUnknown;

    void Startup() override { Forward(&Suite::Startup); }
    void Shutdown() override { Forward(&Suite::Shutdown); }
    void HandleChange(ClassID change, ISubject* subject, XoIID protocol, void* changedBy,
                      const IXoUnknown* selection) override
    {
        if (const InterfacePtr<Suite> suite{selection})
            suite->HandleChange(change, subject, protocol, changedBy);
    }
    XoIID GetWatchedProtocol() const override
    {
        const InterfacePtr<Suite> suite(this);
        return suite ? suite->GetWatchedProtocol() : XoIID();
    }
    void SelectionChanged() override { Forward(&Suite::SelectionChanged); }
    void SelectionAttributeChanged() override { Forward(&Suite::SelectionAttributeChanged); }

private:
    void Forward(void (Suite::*hook)())
    {
        if (const InterfacePtr<Suite> suite{this})
            (suite.get()->*hook)();
    }
};
