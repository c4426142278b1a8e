#include "components/pageitems/eps/import/IEPSPrefsCmdData.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/Command.h"
#include "sdk/session/ISession.h"

namespace {

class EPSPrefsCmdData final : public CXoUnknown<IEPSPrefsCmdData> {
public:
    using CXoUnknown::CXoUnknown;

    void SetAll(EPSPreference placeMode, EPSPreference option1, EPSPreference option2, EPSPreference option3,
                EPSPreference option4, XoReal proxyResolution, EPSPreference proxyMode) override
    {
        fPlaceMode = placeMode;
        fOption1 = option1;
        fOption2 = option2;
        fOption3 = option3;
        fOption4 = option4;
        fProxyResolution = proxyResolution;
        fProxyMode = proxyMode;
    }

    void CopyFrom(const IEPSPreferences* preferences) override
    {
        SetAll(preferences->GetPlaceMode(), preferences->GetImportOption1(), preferences->GetImportOption2(),
               preferences->GetImportOption3(), preferences->GetImportOption4(), preferences->GetProxyResolution(),
               preferences->GetProxyMode());
    }

    void SetPlaceMode(EPSPreference mode) override { fPlaceMode = mode; }
    void SetImportOption1(EPSPreference option) override { fOption1 = option; }
    void SetImportOption2(EPSPreference option) override { fOption2 = option; }
    void SetImportOption3(EPSPreference option) override { fOption3 = option; }
    void SetImportOption4(EPSPreference option) override { fOption4 = option; }
    void SetProxyResolution(XoReal resolution) override { fProxyResolution = resolution; }
    void SetProxyMode(EPSPreference mode) override { fProxyMode = mode; }

    EPSPreference GetPlaceMode() const override { return fPlaceMode; }
    EPSPreference GetImportOption1() const override { return fOption1; }
    EPSPreference GetImportOption2() const override { return fOption2; }
    EPSPreference GetImportOption3() const override { return fOption3; }
    EPSPreference GetImportOption4() const override { return fOption4; }
    XoReal GetProxyResolution() const override { return fProxyResolution; }
    EPSPreference GetProxyMode() const override { return fProxyMode; }

private:
    EPSPreference fPlaceMode = kEPSPrefUnchanged;
    EPSPreference fOption1 = kEPSPrefUnchanged;
    EPSPreference fOption2 = kEPSPrefUnchanged;
    EPSPreference fOption3 = kEPSPrefUnchanged;
    EPSPreference fOption4 = kEPSPrefUnchanged;
    XoReal fProxyResolution = 0;
    EPSPreference fProxyMode = kEPSPrefUnchanged;
};

class SetEPSPrefsCmd final : public Command {
public:
    using Command::Command;

private:
    void Do() override
    {
        const InterfacePtr<IEPSPrefsCmdData> data(this);
        const auto preferences = QuerySessionPreferences<IEPSPreferences>();

        // No option accepts `kEPSPrefUnchanged`, so those that were not set stay as they are.
        preferences->SetPlaceMode(data->GetPlaceMode());
        if (!NearlyEqual(data->GetProxyResolution(), 0))
            preferences->SetProxyResolution(data->GetProxyResolution());
        preferences->SetImportOption1(data->GetImportOption1());
        preferences->SetImportOption2(data->GetImportOption2());
        preferences->SetImportOption3(data->GetImportOption3());
        preferences->SetImportOption4(data->GetImportOption4());
        preferences->SetProxyMode(data->GetProxyMode());
    }

    XoString CreateName() override { return "Set EPS Prefs"; }
    void SetUpTarget() override { SetTarget(nullptr); }
};

REGISTER_IMPLEMENTATION(EPSPrefsCmdData, kEPSPrefsCmdDataImpl);
REGISTER_IMPLEMENTATION(SetEPSPrefsCmd, kSetEPSPrefsCmdImpl);

} // namespace
