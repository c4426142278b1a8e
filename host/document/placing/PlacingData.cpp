// The data that imports are given or leave behind, and the command that changes a graphic's clipping.
#include "host/core/BossTable.h"
#include "host/core/DataImplementations.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/placing/IClipSettings.h"
#include "sdk/placing/ImportServices.h"

namespace {

// The command carries the new settings as its own IClipSettings data, and Do copies them to each
// item of its list.
class SetClipSettingsCmd final : public Command {
public:
    using Command::Command;

private:
    void Do() override
    {
        for (int32_t index = 0; index < fItemList.Length(); ++index) {
            // The first item that does not take the settings ends the loop with the global error,
            // and those after it are not tried.
            if (!SetData<IClipSettings>(fItemList.GetRef(index), GetData<IClipSettings>(this)))
                return ErrorUtils::XoSetGlobalErrorCode(kFailure);
        }
    }

    // Selection.cpp counts this protocol among its item protocols, so a selection that holds a
    // changed graphic is told of the new clipping.
    void DoNotify() override { NotifyDocument(this, kGeometryProtocol); }
    XoString CreateName() override { return "Clipping Path"; }
};

using ClipSettingsData = PersistentData<IClipSettings>;
using ImportFileCmdData = TransientData<IImportFileCmdData>;

HOST_IMPLEMENTATION(SetClipSettingsCmd);
HOST_IMPLEMENTATION(ClipSettingsData);
HOST_IMPLEMENTATION(ImportFileCmdData);

// Command and graphic item share one implementation of the settings.
const BossTable kBosses{
    CommandBoss(kSetClipSettingsCmdBoss, Host("SetClipSettingsCmd"), {IID_ICLIPSETTINGS, Host("ClipSettingsData")}),
    AddTo(kGraphicItemBoss, {{IID_ICLIPSETTINGS, Host("ClipSettingsData")}}),
};

} // namespace
