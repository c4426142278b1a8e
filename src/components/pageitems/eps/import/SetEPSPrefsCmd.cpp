/*
 * Changes the session's EPS preferences through a command and the data object that travels with
 * it. A caller fills the data, either value by value or from existing preferences, and Do then
 * pushes it through the preferences' own setters. Those setters do the range checks; the data
 * object stores whatever it is given.
 */
#include "components/pageitems/eps/import/EPSPreferenceGetters.h"
#include "components/pageitems/eps/import/IEPSPrefsCmdData.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/Command.h"
#include "sdk/session/ISession.h"

namespace {

class EPSPrefsCmdData final : public EPSPreferenceGetters<IEPSPrefsCmdData> {
public:
    // Starts with default values, which Do must be able to tell from real choices.
    explicit EPSPrefsCmdData(IControllingUnknown* boss) : EPSPreferenceGetters(boss, {}) {}

    // The resolution comes after the four options here but second in the values. The options share
    // one type, so swapped arguments would compile without a warning.
    void SetAll(EPSPreference placeMode, EPSPreference option1, EPSPreference option2, EPSPreference option3,
                EPSPreference option4, XoReal proxyResolution, EPSPreference proxyMode) override
    {
        fValues = {.placeMode = placeMode,
                   .proxyResolution = proxyResolution,
                   .option1 = option1,
                   .option2 = option2,
                   .option3 = option3,
                   .option4 = option4,
                   .proxyMode = proxyMode};
    }

    // Afterwards every value counts as set. A caller can copy the current preferences, change one
    // of them and run the command, and the others are written back as they were.
    void CopyFrom(const IEPSPreferences* preferences) override
    {
        SetAll(preferences->GetPlaceMode(), preferences->GetImportOption1(), preferences->GetImportOption2(),
               preferences->GetImportOption3(), preferences->GetImportOption4(), preferences->GetProxyResolution(),
               preferences->GetProxyMode());
    }

    void SetPlaceMode(EPSPreference mode) override { fValues.placeMode = mode; }
    void SetImportOption1(EPSPreference option) override { fValues.option1 = option; }
    void SetImportOption2(EPSPreference option) override { fValues.option2 = option; }
    void SetImportOption3(EPSPreference option) override { fValues.option3 = option; }
    void SetImportOption4(EPSPreference option) override { fValues.option4 = option; }
    void SetProxyResolution(XoReal resolution) override { fValues.proxyResolution = resolution; }
    void SetProxyMode(EPSPreference mode) override { fValues.proxyMode = mode; }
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
        // Zero stands for a resolution that was not set. A negative one passes this test but is
        // turned down by the session preferences' setter.
        if (!NearlyEqual(data->GetProxyResolution(), 0))
            preferences->SetProxyResolution(data->GetProxyResolution());
        preferences->SetImportOption1(data->GetImportOption1());
        preferences->SetImportOption2(data->GetImportOption2());
        preferences->SetImportOption3(data->GetImportOption3());
        preferences->SetImportOption4(data->GetImportOption4());
        preferences->SetProxyMode(data->GetProxyMode());
    }

    XoString CreateName() override { return "Set EPS Prefs"; }
    // The change belongs to the session and not to a document, so there is no target.
    void SetUpTarget() override { SetTarget(nullptr); }
};

REGISTER_IMPLEMENTATION(EPSPrefsCmdData, kEPSPrefsCmdDataImpl);
REGISTER_IMPLEMENTATION(SetEPSPrefsCmd, kSetEPSPrefsCmdImpl);

} // namespace
