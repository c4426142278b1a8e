/*
 * Keeps two export settings, HTML and EPub, as bits of one stored integer in the session's
 * preferences. One command class serves both: the boss it runs on picks the bit to change, and its
 * IBoolData says on or off.
 */
#include "components/pageitems/svg/MathML/IMathExprPrefs.h"
#include "components/pageitems/svg/MathML/model/SessionCommand.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/DataInterfaces.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

namespace {

class MathMLExportPrefs final : public CXoUnknown<IMathMLExportPrefs> {
public:
    using CXoUnknown::CXoUnknown;

    void SetEPubExport(bool on) override { Set(kEPub, on); }
    bool GetEPubExport() const override { return (fFormats & kEPub) != 0; }
    void SetHTMLExport(bool on) override { Set(kHTML, on); }
    bool GetHTMLExport() const override { return (fFormats & kHTML) != 0; }

    void ReadWrite(IXoStream* stream) { stream->XferInt32(fFormats); }

private:
    // These values go into the stream as part of fFormats, so changing one would change the
    // meaning of stored preferences.
    enum Format : int32_t { kEPub = 1, kHTML = 2 };

    // Leaves the other bit as it is: with fFormats 1, turning HTML on gives 3, and turning EPub
    // off after that gives 2.
    void Set(Format format, bool on) { SetIfChanged(fFormats, on ? fFormats | format : fFormats & ~format); }

    int32_t fFormats = 0;
};

/// Its class says which of the two settings it changes.
class SetMathMLExportPrefCmd final : public SessionCommand {
public:
    using SessionCommand::SessionCommand;

private:
    // Any other class counts as EPub, in Do and in the name alike.
    bool IsForHTML() const { return GetClass(this) == kSetMathMLHTMLExportPrefCmdBoss; }

    void Do() override
    {
        const auto prefs = QuerySessionPreferences<IMathMLExportPrefs>();
        if (IsForHTML())
            prefs->SetHTMLExport(GetData<IBoolData>(this));
        else
            prefs->SetEPubExport(GetData<IBoolData>(this));
    }

    XoString CreateName() override
    {
        return IsForHTML() ? "Set MathML HTML export preference" : "Set MathML EPub export preference";
    }
};

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(MathMLExportPrefs, kMathMLExportPrefsImpl);
REGISTER_IMPLEMENTATION(SetMathMLExportPrefCmd, kSetMathMLExportPrefCmdImpl);
