#pragma once

#include "components/pageitems/eps/import/IEPSPreferences.h"

/// The data of `kSetEPSPrefsCmdBoss`. Every value starts as 0, which leaves its preference unchanged.
class IEPSPrefsCmdData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IEPSPREFSCMDDATA;

    /// Sets every value at once.
    virtual void SetAll(EPSPreference placeMode, EPSPreference option1, EPSPreference option2, EPSPreference option3,
                        EPSPreference option4, XoReal proxyResolution, EPSPreference proxyMode) = 0;
    /// Takes every value from the preferences.
    virtual void CopyFrom(const IEPSPreferences* preferences) = 0;

    /// The values, as `IEPSPreferences` describes them; they are not checked here.
    virtual void SetPlaceMode(EPSPreference mode) = 0;
    virtual void SetImportOption1(EPSPreference option) = 0;
    virtual void SetImportOption2(EPSPreference option) = 0;
    virtual void SetImportOption3(EPSPreference option) = 0;
    virtual void SetImportOption4(EPSPreference option) = 0;
    virtual void SetProxyResolution(XoReal resolution) = 0;
    virtual void SetProxyMode(EPSPreference mode) = 0;

    /// What the setters above stored.
    virtual EPSPreference GetPlaceMode() const = 0;
    virtual EPSPreference GetImportOption1() const = 0;
    virtual EPSPreference GetImportOption2() const = 0;
    virtual EPSPreference GetImportOption3() const = 0;
    virtual EPSPreference GetImportOption4() const = 0;
    virtual XoReal GetProxyResolution() const = 0;
    virtual EPSPreference GetProxyMode() const = 0;
};
