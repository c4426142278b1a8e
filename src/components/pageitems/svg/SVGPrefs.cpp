/*
 * Holds a mode and a flag as preferences, in one form for documents and one for the session. Both
 * share a template and differ in the flag's initial value and in that the session's can be copied
 * from another set. A command changes the session's by copying the values that it carries itself.
 */
#include "components/pageitems/svg/ISVGPrefs.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/Command.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

namespace {

template <class Interface, bool initialFlag>
class ModeAndFlag : public CXoUnknown<Interface> {
public:
    using CXoUnknown<Interface>::CXoUnknown;

    // Takes the modes 0 to 2; SetMode(3) leaves the mode as it was. PreDirty has to come before
    // the change.
    void SetMode(int32_t mode) override
    {
        if (mode == fMode)
            return;
        this->PreDirty();
        if (mode >= 0 && mode <= kLastMode)
            fMode = mode;
    }
    int32_t GetMode() const override { return fMode; }
    void SetFlag(bool flag) override { this->SetIfChanged(fFlag, flag); }
    bool GetFlag() const override { return fFlag; }

    // The mode is stored before the flag, and saved data relies on that order.
    void ReadWrite(IXoStream* stream) { stream->XferAll(fMode, fFlag); }

private:
    static constexpr int32_t kLastMode = 2;

    int32_t fMode = 0;
    bool fFlag = initialFlag;
};

using SVGDocPrefs = ModeAndFlag<ISVGDocPrefs, false>;

class SVGImportPrefs final : public ModeAndFlag<ISVGImportPrefs, true> {
public:
    using ModeAndFlag::ModeAndFlag;

    void CopyFrom(const ISVGImportPrefs* other) override
    {
        // Going through the setters keeps the range check, and equal values change nothing.
        SetMode(other->GetMode());
        SetFlag(other->GetFlag());
    }
};

class SetSVGImportPrefsCmd final : public Command {
public:
    using Command::Command;

private:
    // The caller sets the new values on the command's own ISVGImportPrefs before it is processed.
    void Do() override { QuerySessionPreferences<ISVGImportPrefs>()->CopyFrom(InterfacePtr<ISVGImportPrefs>(this)); }
    XoString CreateName() override { return "Set SVG Import Prefs"; }
    void SetUpTarget() override { SetTarget(nullptr); }
};

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(SVGDocPrefs, kSVGDocPrefsImpl);
REGISTER_PERSISTENT_IMPLEMENTATION(SVGImportPrefs, kSVGImportPrefsImpl);
REGISTER_IMPLEMENTATION(SetSVGImportPrefsCmd, kSetSVGImportPrefsCmdImpl);
