#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"

/// A preference of the session and of each document: how new expressions look.
class IMathMLPropsDefaults : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLPROPSDEFAULTS;

    /// In points.
    virtual void SetFontSize(XoReal size) = 0;
    virtual XoReal GetFontSize() const = 0;
    /// Red, green and blue from 0 to 1.
    virtual const VqVector<XoReal>& GetColor() const = 0;
    virtual void SetColor(const VqVector<XoReal>& color) = 0;
    virtual void SetSwatchUID(UID swatch) = 0;
    /// Swatches belong to documents, so the session's defaults always answer none.
    virtual UID GetSwatchUID() const = 0;
    /// A percentage.
    virtual void SetTint(XoReal tint) = 0;
    virtual XoReal GetTint() const = 0;

    /// Takes over all four values.
    void CopyFrom(const IMathMLPropsDefaults* other)
    {
        SetColor(other->GetColor());
        SetFontSize(other->GetFontSize());
        SetSwatchUID(other->GetSwatchUID());
        SetTint(other->GetTint());
    }
};
