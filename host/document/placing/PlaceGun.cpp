// The items that wait to be placed, and the commands that load, drop and give them up.
#include "host/core/BossTable.h"
#include "host/document/placing/Placing.h"
#include "sdk/commands/CancelledWork.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IScrapItem.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/placing/IPlaceBehavior.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"

namespace {

// The gun's whole state is one ordered list of UIDs, and the front one is the next to be placed.
// The commands below change it by way of SetItems; everything else in these files only reads it.
class PlaceGun final : public CXoUnknown<IPlaceGun> {
public:
    using CXoUnknown::CXoUnknown;

    bool IsLoaded() const override { return !fItems.empty(); }
    // An empty gun answers kInvalidUID, so a caller may compare or look up the result without
    // first asking IsLoaded.
    UID GetFirstItemUID() const override { return IsLoaded() ? fItems.front() : kInvalidUID; }
    const std::vector<UID>& GetItems() const override { return fItems; }
    void SetItems(const std::vector<UID>& items) override { SetIfChanged(fItems, items); }
    void ReadWrite(IXoStream* stream) { stream->Xfer(fItems); }

private:
    std::vector<UID> fItems;
};

// The frame that the three commands share. Do copies the gun's list, lets Change edit the copy and
// stores the result, so a subclass decides only what happens to the list. The document is found
// through the database of the item list, which is why even a command without items needs a UIDList
// made with a database.
class PlaceGunCmd : public Command {
public:
    using Command::Command;

protected:
    virtual void Change(std::vector<UID>& held) = 0;

    // An item with a parent already sits in the document and only leaves the gun. One without a
    // parent is held by nothing else here, so giving it up means deleting it.
    void DeleteUnlessPlaced(UID uid) const
    {
        const UIDRef item(fItemList.GetDataBase(), uid);
        if (const InterfacePtr<IScrapItem> scrap(item); scrap && !GetParent(item))
            CmdUtils::ProcessCommand(scrap->GetDeleteCmd());
    }

private:
    void Do() final
    {
        const auto gun = QueryDocument<IPlaceGun>(fItemList.GetDataBase());
        if (!gun)
            return ErrorUtils::XoSetGlobalErrorCode(kFailure);
        // A copy, because GetItems answers a reference to the gun's own list and SetItems compares
        // the new list with that one.
        std::vector<UID> held = gun->GetItems();
        Change(held);
        gun->SetItems(held);
    }
    void DoNotify() final { NotifyDocument(this, IID_IPLACEGUN); }
    XoString CreateName() final { return "Place"; }
};

class LoadPlaceGunCmd final : public PlaceGunCmd {
public:
    using PlaceGunCmd::PlaceGunCmd;

    // New items go in front and keep their own order: loading 7 and 8 into a gun that holds 3
    // gives 7, 8, 3, so 7 is placed next.
    void Change(std::vector<UID>& held) override { held.insert(held.begin(), fItemList.begin(), fItemList.end()); }
};

class DropPlaceGunItemCmd final : public PlaceGunCmd {
public:
    using PlaceGunCmd::PlaceGunCmd;

    // With 7 and 9 in the gun, 7 is deleted if it has no parent, and 9 becomes the first. After a
    // successful place 7 has a parent, so the same command only takes it off the list. An empty
    // gun is left as it is, without an error.
    void Change(std::vector<UID>& held) override
    {
        if (held.empty())
            return;
        DeleteUnlessPlaced(held.front());
        held.erase(held.begin());
    }
};

class AbortPlaceGunCmd final : public PlaceGunCmd {
public:
    using PlaceGunCmd::PlaceGunCmd;

    void Change(std::vector<UID>& held) override
    {
        // The exchange empties the list before the loop starts, so the gun ends up empty however
        // many of the items turn out to be placed already.
        for (const UID item : std::exchange(held, {}))
            DeleteUnlessPlaced(item);
    }
};

class PlaceGunUtils final : public CXoUnknown<IPlaceGunUtils> {
public:
    using CXoUnknown::CXoUnknown;

    ErrorCode LoadItems(const UIDList& items) override { return Process(kLoadPlaceGunCmdBoss, items); }

    ErrorCode ImportAndLoad(const ImportFile& source) override
    {
        const ScopedSequence sequence("Place");
        const std::optional<PWFile> file = UtilsBoss::QueryUtils<IURIUtils>()->URIToFile(source.uri);
        // A URI that leads to no file and a file that cannot be opened both end as a null stream,
        // and so in the same error.
        const InterfacePtr<IXoStream> stream = file ? StreamUtil::CreateFileStreamRead(*file) : nullptr;
        if (!stream)
            return ErrorUtils::SetFirstError(kFailure, "The file cannot be opened.");
        return LoadItems(ImportStream(source.database, stream, source.uiFlags));
    }

    ErrorCode DropFirstItem(IDataBase* database) override
    {
        // The list holds no items; it only carries the database to the command.
        return Process(kDropPlaceGunItemCmdBoss, UIDList(database));
    }

    // Only deleted items at the front are dropped. If 3 and 8 are deleted, a gun of 3, 5, 8
    // becomes 5, 8, and 8 goes when its turn comes.
    ErrorCode DropDeletedItems(const IPlaceGun* gun) override
    {
        IDataBase* database = GetDataBase(gun);
        // Each pass reads the gun again, since DropFirstItem has shortened it. The error test ends
        // the loop when a drop fails, as the same item would otherwise stay in front for good.
        while (!ErrorUtils::HasError() && gun->IsLoaded() && !database->IsValidUID(gun->GetFirstItemUID()))
            DropFirstItem(database);
        return ErrorUtils::XoGetGlobalErrorCode();
    }

    ErrorCode AbortAll(IDataBase* database) override { return Process(kAbortPlaceGunCmdBoss, UIDList(database)); }

private:
    static ErrorCode Process(ClassID command, const UIDList& items)
    {
        return CmdUtils::ProcessCommand(CmdUtils::CreateCommand(command, items));
    }
};

HOST_IMPLEMENTATION(PlaceGun);
HOST_IMPLEMENTATION(LoadPlaceGunCmd);
HOST_IMPLEMENTATION(DropPlaceGunItemCmd);
HOST_IMPLEMENTATION(AbortPlaceGunCmd);
HOST_IMPLEMENTATION(PlaceGunUtils);

const BossTable kBosses{
    Boss(kLoadPlaceGunCmdBoss, {{IID_ICOMMAND, Host("LoadPlaceGunCmd")}}),
    Boss(kDropPlaceGunItemCmdBoss, {{IID_ICOMMAND, Host("DropPlaceGunItemCmd")}}),
    Boss(kAbortPlaceGunCmdBoss, {{IID_ICOMMAND, Host("AbortPlaceGunCmd")}}),
    AddTo(kDocumentBoss, {{IID_IPLACEGUN, Host("PlaceGun")}}),
    AddTo(kUtilsBoss, {{IID_IPLACEGUNUTILS, Host("PlaceGunUtils")}}),
};

} // namespace

// Drops the item only while it is still the first. If placing it has already changed the front of
// the gun, the item that is there now must not be lost in its stead.
void DropFromGun(const UIDRef& item)
{
    if (QueryDocument<IPlaceGun>(item.GetDataBase())->GetFirstItemUID() == item.GetUID())
        UtilsBoss::QueryUtils<IPlaceGunUtils>()->DropFirstItem(item.GetDataBase());
}

UIDList PlaceFromGun(const UIDRef& parent, const std::vector<XoPoint>& points)
{
    ScopedSequence sequence("Place");
    const auto gun = QueryDocument<IPlaceGun>(parent.GetDataBase());
    // Deleted items go first, so that the front UID names an item that can still be asked for its
    // behavior.
    UtilsBoss::QueryUtils<IPlaceGunUtils>()->DropDeletedItems(gun);
    const UIDRef item = parent.Sibling(gun->GetFirstItemUID());
    const InterfacePtr<IPlaceBehavior> behavior(item);
    if (!behavior || points.empty()) {
        ErrorUtils::SetFirstError(kFailure, "There is nothing to place.");
        return UIDList(parent.GetDataBase());
    }

    // The starting value counts when the behavior leaves it alone: the item then leaves the gun. A
    // behavior that wants it kept for another place has to set a different value.
    IPlaceBehavior::AfterPlace afterPlace = IPlaceBehavior::kStopPlacing;
    const UIDList placed = behavior->ProcessPlace({parent, points}, &afterPlace);
    if (afterPlace == IPlaceBehavior::kStopPlacing)
        DropFromGun(item);
    KeepWorkIfCancelled(sequence);
    return ErrorUtils::HasError() ? UIDList(parent.GetDataBase()) : placed;
}
