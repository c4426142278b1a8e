/*
 * Brings text records of older documents into the present layout. The conversion table names one
 * step between two format versions, and the item data is the one implementation that takes part in
 * it. The record is read in its old form and written in the stored one.
 */
#include "components/pageitems/eps/text/EPSTextRecord.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/IConversionProvider.h"

namespace {

/// The plug-in's stored data has changed once: text records gained their font values and direction flags.
class EPS_ConversionProvider final : public CConversionProvider {
public:
    explicit EPS_ConversionProvider(IControllingUnknown* boss) : CConversionProvider(boss, kEPSItemPluginID) {}

    int32_t CountConversions() const override { return 1; }

    void GetNthConversion(int32_t n, FormatVersion* from, FormatVersion* to) const override
    {
        // Numbers count from zero, so 0 is the sole valid one; for others the outputs stay
        // untouched.
        if (n != 0)
            return;
        *from = Version(0, 394);
        *to = Version(1, 17);
    }

    bool ShouldConvertImplementation(ImplementationID implementation, ClassID, int32_t conversion) const override
    {
        return conversion == 0 && implementation == kEPSTextItemDataImpl;
    }

    ImplementationID ConvertImplementation(ImplementationID implementation, ClassID boss, int32_t conversion,
                                           int64_t size, IXoStream* in, IXoStream* out) override
    {
        if (ShouldConvertImplementation(implementation, boss, conversion) && size > 0) {
            // Fields that the old form lacks keep their defaults, so a converted run has no font
            // values and both direction flags at 0.
            EPSTextRecord record;
            record.ReadWrite(in, EPSTextRecord::Form::kStoredWithoutFontValues);
            record.ReadWrite(out, EPSTextRecord::Form::kStored);
        }
        return implementation;
    }
};

REGISTER_IMPLEMENTATION(EPS_ConversionProvider, kEPS_ConversionProviderImpl);

} // namespace
