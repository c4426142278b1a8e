#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/objects/IXoUnknown.h"

#include <string>

/// On the clipboard's handler of MathML: the UTF-8 text that it holds.
class IMathMLScrapData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLSCRAPDATA;

    virtual void SetMathML(const std::string& mathML) = 0;
    virtual std::string GetMathML() const = 0;
};
