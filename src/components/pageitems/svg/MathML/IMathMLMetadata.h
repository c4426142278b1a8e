#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/math/MathRendering.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/XoString.h"

/// On an SVG item: what makes it a math item.
class IMathMLMetadata : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLMETADATA;

    virtual bool GetIsMathML() const = 0;
    /// Clearing the flag also empties the MathML.
    virtual void SetIsMathML(bool isMath) = 0;
    virtual const XoString& GetMathML() const = 0;
    virtual void SetMathML(const XoString& mathML) = 0;
    /// Also calculates the bounds.
    virtual void SetElementBoundsMap(const MathElementRects& rects) = 0;
    virtual const MathElementRects& GetElementBoundsMap() const = 0;
    /// The box of the element that gives the expression its baseline, as it was last calculated.
    virtual XoRect GetBounds() const = 0;
    virtual void CalculateBounds() = 0;
};
