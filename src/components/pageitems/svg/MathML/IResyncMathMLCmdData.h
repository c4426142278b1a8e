#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/json/JsonValue.h"
#include "sdk/objects/IXoUnknown.h"

/// Data of `kResyncMathMLCmdBoss`, which gives a math item's frame the size of the "resultSVG" of a web view's reply.
class IResyncMathMLCmdData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IRESYNCMATHMLCMDDATA;

    virtual void Set(const UIDRef& item, const Tavrix::serialize::JsonValue& result) = 0;
    virtual UIDRef GetItem() const = 0;
    virtual const Tavrix::serialize::JsonValue& GetResult() const = 0;
};
