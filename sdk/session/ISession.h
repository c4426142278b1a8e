// sdk/session reaches what exists once in the application: preferences, utilities, session data and the platform.
#pragma once

#include "sdk/objects/InterfacePtr.h"

class ISession : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISESSION;

    /// The bosses of the application, of its preferences and of the utilities. The session keeps them alive.
    virtual IXoUnknown* GetApplication() const = 0;
    virtual IXoUnknown* GetWorkspace() const = 0;
    virtual IXoUnknown* GetUtils() const = 0;
};

/// The session, without a reference; null while no host runs.
ISession* GetExecutionContextSession();

/// An interface of the session's boss, or null.
template <class Interface>
InterfacePtr<Interface> QuerySession(XoIID iid = Interface::kDefaultIID)
{
    return InterfacePtr<Interface>(GetExecutionContextSession(), iid);
}

/// Application-wide preferences, or null.
template <class Interface>
InterfacePtr<Interface> QuerySessionPreferences(XoIID iid = Interface::kDefaultIID)
{
    const ISession* session = GetExecutionContextSession();
    return InterfacePtr<Interface>(session ? session->GetWorkspace() : nullptr, iid);
}

namespace UtilsBoss {

/// A utility or facade, or null when the host does not offer it.
template <class Interface>
InterfacePtr<Interface> QueryUtils(XoIID iid = Interface::kDefaultIID)
{
    const ISession* session = GetExecutionContextSession();
    return InterfacePtr<Interface>(session ? session->GetUtils() : nullptr, iid);
}

} // namespace UtilsBoss
