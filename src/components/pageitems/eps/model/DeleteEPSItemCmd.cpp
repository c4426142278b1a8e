/*
 * Deletes a list of items together with what belongs to them, such as links, stored data, QR code
 * data and images. `Do` runs the steps in a fixed order and stops at the first error, which
 * becomes the global error; the inherited deletion follows when all steps have succeeded. The
 * steps share the command's item list and need its items to be there still.
 */
#include "components/pageitems/eps/qrcode/IQRCodeDataRef.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/links/ILink.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/IInkResources.h"

namespace {

/// Deletes EPS items, after what hangs on them.
class DeleteEPSItemCmd final : public DeletePageItemCmd {
public:
    using DeletePageItemCmd::DeletePageItemCmd;

private:
    using Self = DeleteEPSItemCmd;

    void Do() override;

    ErrorCode RefuseLockedItems();
    ErrorCode RecordDeletion();
    ErrorCode DeleteLinks();
    ErrorCode RemoveStoredData();
    ErrorCode DeleteQRCodeData();
    ErrorCode RemoveImages();
    ErrorCode ReleaseInks();

    /// Stops at the first item that gives an error.
    ErrorCode ForEachItem(ErrorCode (*step)(const UIDRef& item)) const;
};

void DeleteEPSItemCmd::Do()
{
    if (fItemList.IsEmpty())
        return;
    // The lock check comes first, so that a locked item stops the command before the other steps
    // have changed anything. Those find their data through the items, hence they precede the
    // inherited `Do`.
    for (auto step : {&Self::RefuseLockedItems, &Self::RecordDeletion, &Self::DeleteLinks, &Self::RemoveStoredData,
                      &Self::DeleteQRCodeData, &Self::RemoveImages, &Self::ReleaseInks}) {
        if (const ErrorCode error = (this->*step)(); error != kSuccess)
            return ErrorUtils::XoSetGlobalErrorCode(error);
    }
    DeletePageItemCmd::Do();
}

ErrorCode DeleteEPSItemCmd::ForEachItem(ErrorCode (*step)(const UIDRef& item)) const
{
    for (int32_t index = 0; index < fItemList.Length(); ++index) {
        if (const ErrorCode error = step(fItemList.GetRef(index)); error != kSuccess)
            return error;
    }
    return kSuccess;
}

ErrorCode DeleteEPSItemCmd::RefuseLockedItems()
{
    return ForEachItem(
        [](const UIDRef& item) { return GetData<IDeletionLock>(item) ? kItemNotDeletableError : kSuccess; });
}

ErrorCode DeleteEPSItemCmd::RecordDeletion()
{
    if (const auto records = UtilsBoss::QueryUtils<IImportRecordUtils>())
        records->ItemsWillBeDeleted(fItemList);
    return kSuccess;
}

ErrorCode DeleteEPSItemCmd::DeleteLinks()
{
    const auto links = QueryDocument<ILinkFacade>(fItemList.GetDataBase());
    return links ? links->DeleteLinksOf(fItemList) : kSuccess;
}

ErrorCode DeleteEPSItemCmd::RemoveStoredData()
{
    return ForEachItem([](const UIDRef& item) {
        const InterfacePtr<IStoredGraphicData> data(item);
        // An item is passed over when it has no such interface, or when its reference does not
        // lead to a stream object; the removing command then does not run.
        if (!data || !FollowReference(item, data->GetStoredUID(), kStreamObjectBoss))
            return kSuccess;
        return CmdUtils::ProcessCommand(CmdUtils::CreateCommand(kRemoveStoredDataCmdBoss, item));
    });
}

ErrorCode DeleteEPSItemCmd::DeleteQRCodeData()
{
    return ForEachItem([](const UIDRef& item) {
        if (GetClass(item) != kEPSItemBoss)
            return kSuccess;
        // This call has to come before `GetQRCodeData`: what the item still refers to afterwards
        // is deleted from the database.
        ForgetForeignQRCodeData(item);
        if (const UIDRef data = GetQRCodeData(item))
            item.GetDataBase()->DeleteUID(data.GetUID());
        return kSuccess;
    });
}

ErrorCode DeleteEPSItemCmd::RemoveImages()
{
    return ForEachItem([](const UIDRef& item) {
        const InterfacePtr<IImageReference> image(item);
        if (!image)
            return kSuccess;
        if (image->Get()) {
            if (const ErrorCode error = CmdUtils::ProcessCommand(CmdUtils::CreateCommand(kDetachImageCmdBoss, item)))
                return error;
        }
        // This also runs for an item whose image reference is empty. The link object is deleted
        // directly, so the reference is reset at once and does not go on naming a deleted UID.
        if (const UID dataLink = GetData<IImageDataLinkReference>(item)) {
            item.GetDataBase()->DeleteUID(dataLink);
            SetData<IImageDataLinkReference>(item, kInvalidUID);
        }
        return kSuccess;
    });
}

ErrorCode DeleteEPSItemCmd::ReleaseInks()
{
    // The ink utilities get the whole list in one call, while the items still exist.
    return UtilsBoss::QueryUtils<IInkUsageUtils>()->ItemsWillBeDeleted(fItemList);
}

} // namespace

REGISTER_IMPLEMENTATION(DeleteEPSItemCmd, kDeleteEPSItemCmdImpl);
