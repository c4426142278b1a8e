/*
 * Builds the commands that delete and copy a page item, and stores the items registered with it.
 */
#include "sdk/document/IScrapItem.h"

#include "sdk/document/IHierarchy.h"
#include "sdk/streams/IXoStream.h"

InterfacePtr<ICommand> PageItemScrap::GetDeleteCmd()
{
    return CmdUtils::CreateCommand(kDeletePageItemCmdBoss, GetUIDRef(this));
}

InterfacePtr<ICommand> PageItemScrap::GetCopyCmd(const CopyTarget& target, bool withRegistered)
{
    // Children are only asked for consent here: their commands are dropped, and the one returned
    // is for this item. The first null ends the loop.
    for (const UID child : GetChildren(GetUIDRef(this)))
        if (!InterfacePtr<IScrapItem>(GetDataBase(this), child)->GetCopyCmd(target, false))
            return nullptr;
    return GetItemCopyCmd(target, withRegistered);
}

InterfacePtr<ICommand> PageItemScrap::GetItemCopyCmd(const CopyTarget& target, bool)
{
    InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kCopyPageItemCmdBoss, GetUIDRef(this));
    SetData<ICopyCmdData>(command, target);
    return command;
}

void PageItemScrap::RegisterScrapItem(UID item)
{
    PreDirty();
    // Appended without a search, so an item registered twice is listed twice.
    fRegistered.push_back(item);
}

void PageItemScrap::ReadWrite(IXoStream* stream)
{
    stream->Xfer(fRegistered);
}
