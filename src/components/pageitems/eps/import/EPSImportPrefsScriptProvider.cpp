/*
 * Lets scripts read and change the EPS import preferences. AccessProperty finds the property in
 * question and calls a getter or setter, which translates between script values and stored ones by
 * means of two tables. Reads go straight to the session's preferences, whereas writes go through a
 * command that carries a full set of values.
 */
#include "components/pageitems/eps/import/EPSImportScriptID.h"
#include "components/pageitems/eps/import/IEPSPrefsCmdData.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/script/IScriptProvider.h"
#include "sdk/script/IScriptUtils.h"

namespace {

using Setter = void (IEPSPrefsCmdData::*)(EPSPreference);

/// A preference that scripts see as true or false.
struct Switch {
    ScriptID property;
    // Member pointers let GetSwitch and SetSwitch serve every row of the table, with no code of
    // their own for a single preference.
    EPSPreference (IEPSPreferences::*get)() const;
    Setter set;
    EPSPreference on;
    EPSPreference off;
};

// AccessProperty searches this table, so another two-valued preference needs only a row here.
constexpr Switch kSwitches[] = {
    {kApplyClipPathProperty, &IEPSPreferences::GetImportOption4, &IEPSPrefsCmdData::SetImportOption4, kEPSApplyClipPath,
     kEPSIgnoreClipPath},
    {kReadOPIProperty, &IEPSPreferences::GetImportOption3, &IEPSPrefsCmdData::SetImportOption3, kEPSReadOPILinks,
     kEPSIgnoreOPILinks},
};

// Searched by mode when a script reads and by enumerator when it writes, so both columns must be
// free of duplicates.
constexpr std::pair<ScriptID, EPSPreference> kProxyModes[] = {
    {kProxyNeverEnumerator, kEPSProxyNever},
    {kProxyAsNeededEnumerator, kEPSProxyAsNeeded},
    {kProxyAlwaysEnumerator, kEPSProxyAlways},
};

/// `kEPSPrefUnchanged`, which stands for no value, when the session has no preferences.
EPSPreference GetPreference(EPSPreference (IEPSPreferences::*get)() const)
{
    const auto preferences = QuerySessionPreferences<IEPSPreferences>();
    return preferences ? (preferences.get()->*get)() : kEPSPrefUnchanged;
}

ErrorCode SetPreference(Setter set, EPSPreference value)
{
    const auto preferences = QuerySessionPreferences<IEPSPreferences>();
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kSetEPSPrefsCmdBoss);
    const InterfacePtr<IEPSPrefsCmdData> data(command);
    if (!preferences || !data)
        return kFailure;
    // The command carries all the preferences, so it starts from the current ones. Copying has to
    // come before the setter, or it would overwrite the new value.
    data->CopyFrom(preferences);
    (data.get()->*set)(value);
    return CmdUtils::ProcessCommand(command);
}

ErrorCode GetSwitch(const Switch& option, IScriptRequestData* request, IScript* target)
{
    const EPSPreference value = GetPreference(option.get);
    // A stored value that is neither of the two, such as kEPSPrefUnchanged without a session's
    // preferences, is a failure and is not passed off as false.
    if (value != option.on && value != option.off)
        return kFailure;
    request->AppendReturnData(target, option.property, ScriptData().SetBoolean(value == option.on));
    return kSuccess;
}

ErrorCode SetSwitch(const Switch& option, const IScriptRequestData* request)
{
    bool on = false;
    // Any code other than 0 is an error and leaves before a command is made, so a value that
    // cannot be read changes nothing.
    if (const ErrorCode error = request->Extract(option.property, &ScriptData::GetBoolean, &on))
        return error;
    return SetPreference(option.set, on ? option.on : option.off);
}

ErrorCode GetProxyMode(IScriptRequestData* request, IScript* target)
{
    const EPSPreference stored = GetPreference(&IEPSPreferences::GetProxyMode);
    // A stored mode that has no row ends in kFailure below, with no return data added.
    for (const auto& [enumerator, mode] : kProxyModes) {
        if (mode == stored) {
            request->AppendReturnData(target, kProxyModeProperty, ScriptData().SetEnumeration(enumerator));
            return kSuccess;
        }
    }
    return kFailure;
}

ErrorCode SetProxyMode(IScriptRequestData* request)
{
    ScriptID given = 0;
    if (const ErrorCode error = request->Extract(kProxyModeProperty, &ScriptData::GetEnumeration, &given))
        return error;
    // Only enumerators from the table reach the preferences; any other number from a script is
    // reported as invalid against this property.
    for (const auto& [enumerator, mode] : kProxyModes)
        if (enumerator == given)
            return SetPreference(&IEPSPrefsCmdData::SetProxyMode, mode);
    return ScriptErrors()->ReportInvalid(request, kProxyModeProperty);
}

class EPSImportPrefsScriptProvider final : public PrefsScriptProvider {
public:
    explicit EPSImportPrefsScriptProvider(IControllingUnknown* boss) : PrefsScriptProvider(boss)
    {
        DefinePreference(kEPSImportPrefsObject, kEPSImportPrefsProperty, kApplicationObject);
    }

    // Properties that are not in either table go to the base class, so its own handling must stay
    // the last step.
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override
    {
        if (property == kProxyModeProperty)
            return request->IsPropertyGet() ? GetProxyMode(request, target) : SetProxyMode(request);
        for (const Switch& option : kSwitches)
            if (property == option.property)
                return request->IsPropertyGet() ? GetSwitch(option, request, target) : SetSwitch(option, request);
        return PrefsScriptProvider::AccessProperty(property, request, target);
    }
};

REGISTER_IMPLEMENTATION(EPSImportPrefsScriptProvider, kEPSImportPrefsScriptProviderImpl);

} // namespace
