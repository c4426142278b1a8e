/*
 * Encodes a text as a QR symbol, writes it as EPS to a temporary file and imports that into a new
 * page item. The item then gets the file's data embedded, is put into a frame, and the frame is
 * loaded into the place gun. The parameters come from `CreateQRCodeCmdData`, which the command
 * queries on its own boss. Failures travel in two ways, as the global error and as exceptions, and
 * the steps after the import run only if no error is set.
 */
#include "components/pageitems/eps/import/IImportEPSCmdData.h"
#include "components/pageitems/eps/qrcode/ICreateQRCodeCmdData.h"
#include "components/pageitems/eps/qrcode/QRCodeColorSetUp.h"
#include "components/pageitems/eps/qrcode/encoder/QrEncoder.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/links/ILink.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"

namespace {

constexpr XoReal kImportResolution = 72;

// Keeps the parameters between the caller's `Set` and the command's `Do`. The database pointer is
// only borrowed, and is null until `Set` is called.
class CreateQRCodeCmdData final : public CXoUnknown<ICreateQRCodeCmdData> {
public:
    using CXoUnknown::CXoUnknown;

    void Set(IDataBase* database, const XoString& text, IQRCodeMetaData::ErrorLevel level, UID swatch) override
    {
        fDataBase = database;
        fText = text;
        fLevel = level;
        fSwatch = swatch;
    }

    XoString GetText() const override { return fText; }
    IQRCodeMetaData::ErrorLevel GetLevel() const override { return fLevel; }
    IDataBase* GetDataBase() const override { return fDataBase; }
    UID GetSwatchUID() const override { return fSwatch; }

private:
    XoString fText;
    IQRCodeMetaData::ErrorLevel fLevel = IQRCodeMetaData::kDefaultErrorLevel;
    IDataBase* fDataBase = nullptr;
    UID fSwatch;
};

/// Whether the whole file was written.
bool WriteEPSFile(const PWFile& file, const QrMatrix& symbol, const UIDRef& swatch)
{
    const InterfacePtr<IXoStream> stream = StreamUtil::CreateFileStreamWrite(file);
    if (!stream)
        return false;
    // Handed to the EPS writer as its output. It flushes after each piece, so that a failure of
    // the stream can show at once in the answer.
    const auto write = [&stream](std::string_view text) {
        const bool taken = stream->Write(text);
        stream->Flush();
        return taken && !stream->HasFailed();
    };
    const bool written = WriteQRCodeEPS(write, symbol, WriteQRCodeColor(swatch));
    // Closing can still fail, so the stream is asked once more afterwards.
    stream->Close();
    return written && !stream->HasFailed();
}

UIDRef ImportIntoNewItem(IDataBase* database, IXoStream* stream)
{
    // Making the item and importing into it form one sequence.
    const ScopedSequence sequence;
    const UIDRef item = CreatePageItem({database, kEPSItemBoss, std::nullopt, DocumentBlendsInCMYK(database)});
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kImportEPSCmdBoss);
    InterfacePtr<IImportEPSCmdData>(command)->Set(database, item.GetUID(), kImportResolution, stream, Vq::kSuppressUI,
                                                  {.readPastHeader = true}, kInvalidUID);
    CmdUtils::ProcessCommand(command);
    // The item is answered even if the import failed, so the caller has to look at the global
    // error before using it.
    return item;
}

/// The file is about to go, so the document takes its data, and the user is not shown a link to it.
void EmbedLinkedFile(const UIDRef& item)
{
    const auto links = QueryDocument<ILinkManager>(item.GetDataBase());
    const InterfacePtr<ILink> link = links->QueryLink(links->GetLinksOfObject(item.GetUID()).First());
    const InterfacePtr<ILinkFacade> facade(links);
    // A missing link, a missing facade and a failed embedding all end the command with an
    // exception, before the item is framed or loaded into the gun.
    if (!link || !facade || facade->Embed(GetUID(link)) != kSuccess)
        throw ErrorCodeException(kFailure);
    link->SetShown(false);
}

/// Answers the new frame.
UIDRef PutIntoFrame(const UIDRef& item)
{
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kFrameItemsCmdBoss, item);
    SetData<IFrameItemsCmdData>(command, {kInvalidUID, {0, 0}});
    if (const ErrorCode error = CmdUtils::ProcessCommand(command); error != kSuccess)
        throw ErrorCodeException(error);
    // The command starts with the item in its list and has the frame there once it is processed,
    // so the list is read only now.
    return command->GetItemList().GetRef(0);
}

class CreateQRCodeCmd final : public Command {
public:
    using Command::Command;

private:
    void Do() override
    {
        const InterfacePtr<ICreateQRCodeCmdData> data(this);
        if (!data)
            return;
        // The encoder gets UTF-8, so room in the symbol is used up by bytes, not by the UTF-16
        // units of the field limits: "é" is one unit but two bytes. No value means that the text
        // does not fit.
        const std::optional<QrMatrix> symbol = QrEncodePayload(data->GetText().GetUTF8String());
        if (!symbol)
            return ErrorUtils::XoSetGlobalErrorCode(kFailure, kQRCodeTooMuchTextKey);

        // Has to live until the end of `Do`, as the import and the embedding both need the file.
        // The read stream is declared later and so is released first.
        const TemporaryFile temporary("QR Code");
        const bool written = WriteEPSFile(temporary.GetFile(), *symbol, {data->GetDataBase(), data->GetSwatchUID()});
        // Opened only after a complete write, so a partly written file is never imported.
        const InterfacePtr<IXoStream> eps = written ? StreamUtil::CreateFileStreamRead(temporary.GetFile()) : nullptr;
        if (!eps)
            return ErrorUtils::XoSetGlobalErrorCode(kFailure, kQRCodeTemporaryFileKey);
        PlaceQRCodeEPSInNewItem(data->GetDataBase(), eps);
    }

    void PlaceQRCodeEPSInNewItem(IDataBase* database, IXoStream* eps)
    {
        const UIDRef item = ImportIntoNewItem(database, eps);
        if (ErrorUtils::HasError())
            return;
        EmbedLinkedFile(item);
        const UIDRef frame = PutIntoFrame(item);
        // The item list gets the EPS item, while the gun below gets its frame.
        // `CreateQRCodeKindCmd` links its data object to what is in this list.
        fItemList = item;
        // Items without this interface skip the display setting.
        if (InterfacePtr<IDisplayOverride>(item))
            CmdUtils::ProcessCommand<IDisplayOverrideCmdData>(kSetDisplayOverrideCmdBoss, item,
                                                              {DisplayOverride::kAsView});
        UtilsBoss::QueryUtils<IPlaceGunUtils>()->LoadItems(frame);
    }

    XoString CreateName() override { return "$$$/Command/Create QR Code"; }

    void SetUpTarget() override
    {
        const InterfacePtr<ICreateQRCodeCmdData> data(this);
        SetTarget(data ? data->GetDataBase() : nullptr);
    }
};

} // namespace

REGISTER_IMPLEMENTATION(CreateQRCodeCmdData, kCreateQRCodeCmdDataImpl);
REGISTER_IMPLEMENTATION(CreateQRCodeCmd, kCreateQRCodeCmdImpl);
