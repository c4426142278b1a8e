/*
 * Supplies the commands that delete and copy an item, and builds on `PageItemScrap` for the copy
 * of the item itself. A placed page gets no copy command when the target document is the very file
 * that it shows. Where registered items are to come along, their copy commands and the item's own
 * are joined in one command list.
 */
#include "components/pageitems/eps/EPSID.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/IScrapItem.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"

namespace {

/// Deletes and copies EPS items, pictures and placed pages.
class EPSItemScrap final : public PageItemScrap {
public:
    using PageItemScrap::PageItemScrap;

    InterfacePtr<ICommand> GetDeleteCmd() override
    {
        return CmdUtils::CreateCommand(kDeleteEPSItemCmdBoss, GetUIDRef(this));
    }
    InterfacePtr<ICommand> GetCopyCmd(const CopyTarget& target, bool withRegistered) override
    {
        return ShowsPageOf(target.database) ? nullptr : PageItemScrap::GetCopyCmd(target, withRegistered);
    }
    InterfacePtr<ICommand> GetItemCopyCmd(const CopyTarget& target, bool withRegistered) override;

private:
    using Commands = ICommandListData::ValueType;

    bool ShowsPageOf(const IDataBase* document) const;
    Commands CopyRegisteredItems(const CopyTarget& target) const;
};

bool EPSItemScrap::ShowsPageOf(const IDataBase* document) const
{
    // A target without a file cannot be what the item links to, so the copy is allowed.
    if (GetClass(this) != kPagewellPageItemBoss || !document || !document->GetFile())
        return false;
    return UtilsBoss::QueryUtils<ILinkUtils>()->GetLinkedFile(GetUIDRef(this)) == *document->GetFile();
}

EPSItemScrap::Commands EPSItemScrap::CopyRegisteredItems(const CopyTarget& target) const
{
    // The copies go to the same database and parent, but without the target's third value.
    const CopyTarget unmoved{target.database, target.parent, std::nullopt};
    Commands commands;
    for (const UID item : GetRegisteredItems()) {
        // An item without `IScrapItem`, or one that answers no copy command, is passed over and
        // does not stop the others.
        const InterfacePtr<IScrapItem> scrap(GetDataBase(this), item);
        if (InterfacePtr<ICommand> command = scrap ? scrap->GetCopyCmd(unmoved, true) : nullptr)
            commands.push_back(std::move(command));
    }
    return commands;
}

InterfacePtr<ICommand> EPSItemScrap::GetItemCopyCmd(const CopyTarget& target, bool withRegistered)
{
    // False, because the registered items are handled here; passing `withRegistered` on would ask
    // the base class for them too.
    InterfacePtr<ICommand> ownCopy = PageItemScrap::GetItemCopyCmd(target, false);
    Commands commands = withRegistered ? CopyRegisteredItems(target) : Commands();
    if (commands.empty())
        return ownCopy;
    // The item's own copy goes last, after those of its registered items.
    commands.push_back(ownCopy);
    InterfacePtr<ICommand> list = CmdUtils::CreateCommand(kCommandListBoss);
    SetData<ICommandListData>(list, commands);
    return list;
}

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(EPSItemScrap, kEPSItemScrapImpl);
