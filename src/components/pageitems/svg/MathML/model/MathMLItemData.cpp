/*
 * Stores the swatch and tint applied to a math item, and gives math items a name that can be
 * changed. Both are persistent: the colour data writes its own fields, while the name leaves
 * storing to its base class.
 */
#include "components/pageitems/eps/model/StoredReference.h"
#include "components/pageitems/svg/MathML/IMathMLAppliedColorData.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/PageItemData.h"
#include "sdk/streams/IXoStream.h"

namespace {

class MathMLAppliedColorData final : public CXoUnknown<IMathMLAppliedColorData> {
public:
    using CXoUnknown::CXoUnknown;

    // Asks StoredSwatch instead of returning the field, which ReadWrite stores as it is.
    UID GetSwatchUID() const override { return StoredSwatch(this, fSwatch); }
    void SetSwatchUID(UID swatch) override { SetIfChanged(fSwatch, swatch); }
    XoReal GetTint() const override { return fTint; }
    void SetTint(XoReal tint) override { SetIfChanged(fTint, tint); }

    void ReadWrite(IXoStream* stream) { stream->XferAll(fSwatch, fTint); }

private:
    UID fSwatch;
    XoReal fTint = kFullTint;
};

class MathMLPageItemName final : public CPageItemName {
public:
    using CPageItemName::CPageItemName;

    bool CanBeRenamed() const override { return true; }
};

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(MathMLAppliedColorData, kMathMLAppliedColorDataImpl);
REGISTER_PERSISTENT_IMPLEMENTATION(MathMLPageItemName, kMathMLPageItemNameImpl);
