#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "components/pageitems/eps/pagewell/IImportDocOptions.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/session/ISession.h"

namespace {

/// Gives its options and layer options to its first item, or without one to the session.
class SetImportDocOptionsCmd final : public Command {
public:
    using Command::Command;

private:
    void Do() override
    {
        const InterfacePtr<IImportDocOptions> options(this);
        if (!options)
            return;
        const auto target = fItemList.IsEmpty() ? QuerySessionPreferences<IImportDocOptions>()
                                                : InterfacePtr<IImportDocOptions>(fItemList.GetRef(0));
        if (!target)
            return ErrorUtils::XoSetGlobalErrorCode(kFailure);
        target->CopyFrom(options);
        SetData<ILayerOptions>(target, GetData<ILayerOptions>(this));

        // What a placed page has cached shows its old options.
        if (const InterfacePtr<IEPSDisplayInfo> cache{target})
            cache->SetDisplayListPort(nullptr);
    }

    XoString CreateName() override { return "Set Import Document Prefs"; }
    void SetUpTarget() override { SetTarget(fItemList.IsEmpty() ? nullptr : fItemList.GetDataBase()); }
};

} // namespace

REGISTER_IMPLEMENTATION(SetImportDocOptionsCmd, kSetImportDocOptionsCmdImpl);
