#include "components/pageitems/eps/import/IEPSPreferences.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/streams/IXoStream.h"

namespace {

bool IsUsableResolution(XoReal resolution)
{
    return std::isfinite(resolution) && resolution > 0;
}

class SessionEPSPreferences final : public CXoUnknown<IEPSPreferences> {
public:
    using CXoUnknown::CXoUnknown;

    void SetPlaceMode(EPSPreference mode) override { SetWithin(fPlaceMode, mode, kEPSPlaceAsItem, kEPSPlaceAsItem); }

    void SetImportOption1(EPSPreference option) override
    {
        SetWithin(fOption1, option, kEPSReadInkColors, kEPSIgnoreInkColors);
    }

    void SetImportOption2(EPSPreference option) override
    {
        SetWithin(fOption2, option, kEPSReservedOptionOn, kEPSReservedOptionOff);
    }

    void SetImportOption3(EPSPreference option) override
    {
        SetWithin(fOption3, option, kEPSReadOPILinks, kEPSIgnoreOPILinks);
    }

    void SetImportOption4(EPSPreference option) override
    {
        SetWithin(fOption4, option, kEPSApplyClipPath, kEPSIgnoreClipPath);
    }

    void SetProxyResolution(XoReal resolution) override
    {
        if (IsUsableResolution(resolution))
            SetIfChanged(fProxyResolution, resolution);
    }

    void SetProxyMode(EPSPreference mode) override { SetWithin(fProxyMode, mode, kEPSProxyNever, kEPSProxyAlways); }

    EPSPreference GetPlaceMode() const override { return fPlaceMode; }
    EPSPreference GetImportOption1() const override { return fOption1; }
    EPSPreference GetImportOption2() const override { return fOption2; }
    EPSPreference GetImportOption3() const override { return fOption3; }
    EPSPreference GetImportOption4() const override { return fOption4; }
    XoReal GetProxyResolution() const override { return fProxyResolution; }
    EPSPreference GetProxyMode() const override { return fProxyMode; }

    void ReadWrite(IXoStream* stream)
    {
        XoReal resolution = fProxyResolution;
        stream->XferAll(fPlaceMode, resolution, fOption1, fOption2, fOption3, fOption4, fProxyMode);
        if (IsUsableResolution(resolution))
            fProxyResolution = resolution;
    }

private:
    void SetWithin(EPSPreference& field, EPSPreference value, EPSPreference first, EPSPreference last)
    {
        if (value >= first && value <= last)
            SetIfChanged(field, value);
    }

    EPSPreference fPlaceMode = kEPSPlaceAsItem;
    XoReal fProxyResolution = 72;
    EPSPreference fOption1 = kEPSIgnoreInkColors;
    EPSPreference fOption2 = kEPSReservedOptionOn;
    EPSPreference fOption3 = kEPSIgnoreOPILinks;
    EPSPreference fOption4 = kEPSIgnoreClipPath;
    EPSPreference fProxyMode = kEPSProxyAsNeeded;
};

REGISTER_PERSISTENT_IMPLEMENTATION(SessionEPSPreferences, kSessionEPSPreferencesImpl);

} // namespace
