#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"

/// On an SVG item: the swatch and tint that its colour came from. The colour itself stands in the MathML.
class IMathMLAppliedColorData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLAPPLIEDCOLORDATA;
    static constexpr XoReal kFullTint = 100;

    /// None when the colour came from no swatch.
    virtual UID GetSwatchUID() const = 0;
    virtual void SetSwatchUID(UID swatch) = 0;
    /// A percentage.
    virtual XoReal GetTint() const = 0;
    virtual void SetTint(XoReal tint) = 0;
};
