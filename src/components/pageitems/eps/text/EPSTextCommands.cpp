#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "components/pageitems/eps/text/IEPSTextItemData.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/objects/IObjectData.h"
#include "sdk/streams/IXoStream.h"

namespace {

/// Gives the first item the record in the stream of its `IObjectData`; fails unless the record is whole.
class SetEPSTextDataCmd final : public Command {
public:
    using Command::Command;

private:
    void Do() override
    {
        const InterfacePtr<IXoStream> stream(GetData<IObjectData>(this));
        const InterfacePtr<IEPSTextItemData> text(fItemList.GetRef(0));
        if (!stream || !text)
            return;
        EPSTextRecord record = *text->GetData();
        record.ReadWrite(stream, EPSTextRecord::Form::kWithoutSwatches);
        if (stream->IsGood())
            text->SetData(record);
        else
            ErrorUtils::XoSetGlobalErrorCode(kFailure, "The text data is incomplete.");
        stream->Close();
    }
};

/// Makes its `IRectData` the stored bounds of the first item.
class SetEPSTextBoundsCmd final : public Command {
public:
    using Command::Command;

private:
    void Do() override
    {
        if (const InterfacePtr<IEPSAttributes> attributes{fItemList.GetRef(0)})
            attributes->SetBounds(GetData<IRectData>(this));
    }
};

REGISTER_IMPLEMENTATION(SetEPSTextDataCmd, kSetEPSTextDataCmdImpl);
REGISTER_IMPLEMENTATION(SetEPSTextBoundsCmd, kSetEPSTextBoundsCmdImpl);

} // namespace
