/*
 * Keeps two flags in the session's preferences and lets callers read and change them, together
 * with the HTML and EPub export settings that another interface stores. Reads go straight from the
 * facade to the session. A write builds a command that carries the new value, and processing it
 * changes the session. The flag command carries both flags at once, so it has to start from the
 * session's current values, and it tells the application's subject afterwards.
 */
#include "components/pageitems/svg/MathML/IMathExprPrefs.h"
#include "components/pageitems/svg/MathML/model/SessionCommand.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/objects/ISubject.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

namespace {

class MathExprPrefs final : public CXoUnknown<IMathExprPrefs> {
public:
    using CXoUnknown::CXoUnknown;

    bool GetFlag1() const override { return fFlag1; }
    void SetFlag1(bool on) override { SetIfChanged(fFlag1, on); }
    bool GetFlag2() const override { return fFlag2; }
    void SetFlag2(bool on) override { SetIfChanged(fFlag2, on); }

    // Goes through the setters, so that SetIfChanged deals with each flag on its own.
    void CopyFrom(const IMathExprPrefs* other) override
    {
        SetFlag1(other->GetFlag1());
        SetFlag2(other->GetFlag2());
    }

    // The flags are stored in this order; swapping them would exchange their values in preferences
    // saved before.
    void ReadWrite(IXoStream* stream) { stream->XferAll(fFlag1, fFlag2); }

private:
    bool fFlag1 = true;
    bool fFlag2 = false;
};

class SetMathExprPrefsCmd final : public SessionCommand {
public:
    using SessionCommand::SessionCommand;

private:
    // The command's own IMathExprPrefs holds the values to set, and both flags are copied, not
    // just the changed one.
    void Do() override { QuerySessionPreferences<IMathExprPrefs>()->CopyFrom(InterfacePtr<IMathExprPrefs>(this)); }

    void DoNotify() override
    {
        InterfacePtr<ISubject>(GetExecutionContextSession()->GetApplication())
            ->Change(GetClass(this), IID_IMATHEXPRPREFS, static_cast<ICommand*>(this));
    }

    XoString CreateName() override { return "SetMathExprPrefsCmd"; }
};

class MathExprPrefsFacade final : public CXoUnknown<Facade::IMathExprPrefsFacade> {
public:
    using CXoUnknown::CXoUnknown;

    bool GetFlag1() const override { return QuerySessionPreferences<IMathExprPrefs>()->GetFlag1(); }
    ErrorCode SetFlag1(bool on) override { return ChangeFlag(&IMathExprPrefs::SetFlag1, on); }
    bool GetFlag2() const override { return QuerySessionPreferences<IMathExprPrefs>()->GetFlag2(); }
    ErrorCode SetFlag2(bool on) override { return ChangeFlag(&IMathExprPrefs::SetFlag2, on); }

    ErrorCode SetHTMLExport(bool on) override
    {
        return CmdUtils::ProcessCommand<IBoolData>(kSetMathMLHTMLExportPrefCmdBoss, {}, on);
    }

    ErrorCode SetEPubExport(bool on) override
    {
        return CmdUtils::ProcessCommand<IBoolData>(kSetMathMLEPubExportPrefCmdBoss, {}, on);
    }

    bool GetHTMLExport() const override { return Exports(&IMathMLExportPrefs::GetHTMLExport); }
    bool GetEPubExport() const override { return Exports(&IMathMLExportPrefs::GetEPubExport); }

private:
    // Do overwrites both flags, so the command's data is first filled from the session. With Flag1
    // false and Flag2 true there, SetFlag2(false) sends false and false; without the copy, Flag1
    // would become whatever the command's data started with.
    static ErrorCode ChangeFlag(void (IMathExprPrefs::*set)(bool), bool on)
    {
        const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kSetMathExprPrefsCmdBoss);
        const InterfacePtr<IMathExprPrefs> data(command);
        data->CopyFrom(QuerySessionPreferences<IMathExprPrefs>());
        (data.get()->*set)(on);
        return CmdUtils::ProcessCommand(command);
    }

    static bool Exports(bool (IMathMLExportPrefs::*get)() const)
    {
        const auto prefs = QuerySessionPreferences<IMathMLExportPrefs>();
        // Without the preferences, both exports read as off.
        return prefs && (prefs.get()->*get)();
    }
};

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(MathExprPrefs, kMathExprPrefsImpl);
REGISTER_IMPLEMENTATION(SetMathExprPrefsCmd, kSetMathExprPrefsCmdImpl);
REGISTER_IMPLEMENTATION(MathExprPrefsFacade, kMathExprPrefsFacadeImpl);
