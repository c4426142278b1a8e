#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/objects/IXoUnknown.h"

#include <functional>

/// Holds back work until the panel's web view has loaded its page.
class IMathMLWebViewInitializer : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLWEBVIEWINITIALIZER;

    /// Does the work that waits, in order. There is no way back.
    virtual void MarkLoaded() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void RunWhenLoaded(std::function<void()> work) = 0;
};
