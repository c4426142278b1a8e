/*
 * Runs one command class for five kinds of QR code and tells them apart by the class of the boss
 * it sits on. That class selects a row of the kind table, which names the fields interface, the
 * data boss, the copy function and the command name. `Do` has an inner command make the item from
 * the fields' text, then stores the same fields in a data object linked to that item.
 */
#include "components/pageitems/eps/qrcode/ICreateQRCodeCmdData.h"
#include "components/pageitems/eps/qrcode/IQRCodeDataRef.h"
#include "components/pageitems/eps/qrcode/QRCodeKinds.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/CmdUtils.h"

namespace {

/// Makes a QR code of the kind that the class of its boss stands for, in the database of its item list. The boss
/// carries the fields, the level and the swatch; the new item becomes the item list.
class CreateQRCodeKindCmd final : public Command {
public:
    using Command::Command;

private:
    // The result is dereferenced at once, so each boss that carries this command needs a row in
    // the table.
    const QRCodeKind& Kind() const { return *FindQRCodeKind(&QRCodeKind::commandBoss, GetClass(this)); }

    void Do() override
    {
        const InterfacePtr<IQRCodeStringData> fields(this, Kind().fields);
        const InterfacePtr<IQRCodeMetaData> metaData(this);
        if (!fields || !metaData)
            return;

        const InterfacePtr<ICommand> create = CmdUtils::CreateCommand(kCreateQRCodeCmdBoss);
        InterfacePtr<ICreateQRCodeCmdData>(create)->Set(fItemList.GetDataBase(), fields->GetQRCodeString(),
                                                        metaData->GetErrorLevel(), metaData->GetSwatchUID());
        // On failure the item list stays as it was and no data object is made.
        if (CmdUtils::ProcessCommand(create) != kSuccess || create->GetItemList().IsEmpty())
            return;

        LinkQRCodeData(create->GetItemList().GetRef(0), MakeDataObject(*metaData));
        fItemList = create->GetItemList();
    }

    // Copies the inputs from the command's boss into an object in the document's database, so that
    // they can be read back from the item after the command is gone.
    UID MakeDataObject(const IQRCodeMetaData& metaData) const
    {
        const auto data = CreateObject<IQRCodeMetaData>(fItemList.GetDataBase(), Kind().dataBoss);
        // Copies only the fields of this kind; the level and the swatch are common to all kinds
        // and follow separately.
        Kind().copyFields(this, data);
        data->SetErrorLevel(metaData.GetErrorLevel());
        data->SetSwatchUID(metaData.GetSwatchUID());
        return GetUID(data);
    }

    XoString CreateName() override { return Kind().commandName; }
};

using CreateQRCodeEmailCmd = CreateQRCodeKindCmd;
using CreateQRCodevCardCmd = CreateQRCodeKindCmd;
using CreateQRCodeSmsCmd = CreateQRCodeKindCmd;
using CreateQRCodeHyperLinkCmd = CreateQRCodeKindCmd;
using CreateQRCodePlainTextCmd = CreateQRCodeKindCmd;

} // namespace

// The five names are aliases of one class; the boss, not the implementation, decides the kind.
REGISTER_IMPLEMENTATION(CreateQRCodeEmailCmd, kCreateQRCodeEmailCmdImpl);
REGISTER_IMPLEMENTATION(CreateQRCodevCardCmd, kCreateQRCodevCardCmdImpl);
REGISTER_IMPLEMENTATION(CreateQRCodeSmsCmd, kCreateQRCodeSmsCmdImpl);
REGISTER_IMPLEMENTATION(CreateQRCodeHyperLinkCmd, kCreateQRCodeHyperLinkCmdImpl);
REGISTER_IMPLEMENTATION(CreateQRCodePlainTextCmd, kCreateQRCodePlainTextCmdImpl);
