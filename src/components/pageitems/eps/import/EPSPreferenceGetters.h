#pragma once

#include "components/pageitems/eps/import/IEPSPreferences.h"
#include "sdk/objects/CXoUnknown.h"

/// The EPS import preferences as one record, in the order in which the session stores them.
struct EPSPreferenceValues {
    EPSPreference placeMode = kEPSPrefUnchanged;
    XoReal proxyResolution = 0;
    EPSPreference option1 = kEPSPrefUnchanged;
    EPSPreference option2 = kEPSPrefUnchanged;
    EPSPreference option3 = kEPSPrefUnchanged;
    EPSPreference option4 = kEPSPrefUnchanged;
    EPSPreference proxyMode = kEPSPrefUnchanged;
};

/// Answers the getters that the preferences and their command data share from one record, which the setters of
/// each keep in their own way.
template <class Interface>
class EPSPreferenceGetters : public CXoUnknown<Interface> {
public:
    EPSPreferenceGetters(IControllingUnknown* boss, const EPSPreferenceValues& values)
        : CXoUnknown<Interface>(boss), fValues(values)
    {
    }

    EPSPreference GetPlaceMode() const override { return fValues.placeMode; }
    EPSPreference GetImportOption1() const override { return fValues.option1; }
    EPSPreference GetImportOption2() const override { return fValues.option2; }
    EPSPreference GetImportOption3() const override { return fValues.option3; }
    EPSPreference GetImportOption4() const override { return fValues.option4; }
    XoReal GetProxyResolution() const override { return fValues.proxyResolution; }
    EPSPreference GetProxyMode() const override { return fValues.proxyMode; }

protected:
    EPSPreferenceValues fValues;
};
