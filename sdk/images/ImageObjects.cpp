/*
 * Makes stored images and ties them to page items, with the changes going through commands. An
 * item holds only the image's UID, which `GetItemImage` resolves in the item's own database.
 */
#include "sdk/images/ImageObjects.h"

#include "sdk/commands/CmdUtils.h"

UIDRef NewImageObject(IDataBase* database)
{
    const UIDRef image(database, CmdUtils::NewUID(database, kImageDataBoss));
    const UID bytes = CmdUtils::NewUID(database, kStreamObjectBoss);
    // An image that did not get its stream object is not handed out.
    return bytes && SetData<IImageDataStream>(image, bytes) ? image : UIDRef::gNull;
}

UIDRef GetItemImage(const UIDRef& item)
{
    const UID image = GetData<IImageReference>(item);
    return image ? item.Sibling(image) : UIDRef::gNull;
}

ErrorCode AttachImage(const UIDRef& item, UID image)
{
    CmdUtils::ProcessCommand<IUIDRefData>(kAttachImageCmdBoss, item, item.Sibling(image));
    return CmdUtils::ProcessCommand(CmdUtils::CreateCommand(kRegisterImageCmdBoss, item.Sibling(image)));
}
