/*
 * Keeps the session's EPS import preferences, starting from fixed defaults and saving them through
 * ReadWrite. Setters silently drop values outside their range, so a caller that needs to know
 * whether a value was taken must read it back. SetEPSPrefsCmd relies on this to pass on options
 * that nobody set.
 */
#include "components/pageitems/eps/import/EPSPreferenceGetters.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/streams/IXoStream.h"

namespace {

bool IsUsableResolution(XoReal resolution)
{
    // Refuses NaN, infinity, zero and negative numbers; PreviewSize::Fit depends on a finite
    // scale.
    return std::isfinite(resolution) && resolution > 0;
}

class SessionEPSPreferences final : public EPSPreferenceGetters<IEPSPreferences> {
public:
    explicit SessionEPSPreferences(IControllingUnknown* boss)
        : EPSPreferenceGetters(boss, {.placeMode = kEPSPlaceAsItem,
                                      .proxyResolution = 72,
                                      .option1 = kEPSIgnoreInkColors,
                                      .option2 = kEPSReservedOptionOn,
                                      .option3 = kEPSIgnoreOPILinks,
                                      .option4 = kEPSIgnoreClipPath,
                                      .proxyMode = kEPSProxyAsNeeded})
    {
    }

    void SetPlaceMode(EPSPreference mode) override
    {
        // Both ends of the range are the same value, so no other mode is accepted.
        SetWithin(fValues.placeMode, mode, kEPSPlaceAsItem, kEPSPlaceAsItem);
    }

    void SetImportOption1(EPSPreference option) override
    {
        SetWithin(fValues.option1, option, kEPSReadInkColors, kEPSIgnoreInkColors);
    }

    void SetImportOption2(EPSPreference option) override
    {
        SetWithin(fValues.option2, option, kEPSReservedOptionOn, kEPSReservedOptionOff);
    }

    void SetImportOption3(EPSPreference option) override
    {
        SetWithin(fValues.option3, option, kEPSReadOPILinks, kEPSIgnoreOPILinks);
    }

    void SetImportOption4(EPSPreference option) override
    {
        SetWithin(fValues.option4, option, kEPSApplyClipPath, kEPSIgnoreClipPath);
    }

    void SetProxyResolution(XoReal resolution) override
    {
        if (IsUsableResolution(resolution))
            SetIfChanged(fValues.proxyResolution, resolution);
    }

    void SetProxyMode(EPSPreference mode) override
    {
        SetWithin(fValues.proxyMode, mode, kEPSProxyNever, kEPSProxyAlways);
    }

    void ReadWrite(IXoStream* stream)
    {
        // Goes through a local so that an unusable number in the stream leaves the current
        // resolution in place.
        XoReal resolution = fValues.proxyResolution;
        // Reading and writing share this one call, so the order of the fields is the stored
        // format, and changing it would misread saved preferences.
        stream->XferAll(fValues.placeMode, resolution, fValues.option1, fValues.option2, fValues.option3,
                        fValues.option4, fValues.proxyMode);
        if (IsUsableResolution(resolution))
            fValues.proxyResolution = resolution;
    }

private:
    // Both ends are included, and `first` must not be greater than `last` in the enumeration's
    // order, or nothing would be accepted.
    void SetWithin(EPSPreference& field, EPSPreference value, EPSPreference first, EPSPreference last)
    {
        if (value >= first && value <= last)
            SetIfChanged(field, value);
    }
};

REGISTER_PERSISTENT_IMPLEMENTATION(SessionEPSPreferences, kSessionEPSPreferencesImpl);

} // namespace
