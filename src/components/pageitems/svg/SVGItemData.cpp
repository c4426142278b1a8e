// The small things that an SVG item keeps or tells about itself.
#include "components/pageitems/svg/ISVGAttributes.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/PageItemData.h"
#include "sdk/drawing/IFlattenerUsage.h"
#include "sdk/streams/IXoStream.h"

namespace {

// Keeps one number with the document. ImportSVG fills it with the mode of the document's
// preferences, or with 0 when their flag is off.
class SVGAttributes final : public CXoUnknown<ISVGAttributes> {
public:
    using CXoUnknown::CXoUnknown;

    void Set(const int32_t& value) override { SetIfChanged(fValue, value); }
    const int32_t& Get() const override { return fValue; }
    // Serves reading and writing alike; the stored form is a single 32-bit integer, which existing
    // documents depend on.
    void ReadWrite(IXoStream* stream) { stream->XferInt32(fValue); }

private:
    int32_t fValue = 0;
};

/// The names are not stored with the document. An empty list leaves the caller's as it is.
class SVGFontNames final : public CXoUnknown<IFontNames> {
public:
    using CXoUnknown::CXoUnknown;
    using Names = VqVector<XoString>;

    void GetNeededFontNames(Names& names) override { CopyIfAny(fNeeded, names); }
    void GetSuppliedFontNames(Names& names) override { CopyIfAny(fSupplied, names); }
    void SetNeededFontNames(const Names& names) override { SetIfChanged(fNeeded, names); }
    void SetSuppliedFontNames(const Names& names) override { SetIfChanged(fSupplied, names); }

private:
    // With nothing stored, a caller who passes a list of two names gets the same two back; with
    // one name stored, the list is replaced by that one and not extended.
    static void CopyIfAny(const Names& from, Names& to)
    {
        if (!from.empty())
            to = from;
    }

    // Filled by the import, and only when the SVG names at least one font.
    Names fNeeded;
    Names fSupplied;
};

// Answers from the item's IBoolData, which the import set from the renderer's HasTransparency, so
// asking does not parse the SVG again.
class SVGFlattenerUsage final : public CXoUnknown<IFlattenerUsage> {
public:
    using CXoUnknown::CXoUnknown;

    bool UsesTransparency() const override { return GetData<IBoolData>(this); }
};

} // namespace

// Of the three only this one has a ReadWrite, so only this one is registered as persistent.
REGISTER_PERSISTENT_IMPLEMENTATION(SVGAttributes, kSVGAttributesImpl);
REGISTER_IMPLEMENTATION(SVGFontNames, kSVGFontNamesImpl);
REGISTER_IMPLEMENTATION(SVGFlattenerUsage, kSVGFlattenerUsageImpl);
