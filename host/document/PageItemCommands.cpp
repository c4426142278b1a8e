/*
 * Creates, places, transforms, frames, copies, renames and deletes page items by commands. A
 * caller puts the parameters into a command's data interface and processes it; `Do` reads them
 * back, works through the item list and, where it makes new objects, leaves them in that list for
 * the caller. Failures travel as the global error code. The larger operations are built of smaller
 * commands, as a frame is made by creating an item, flagging it and adding it to its parent.
 */
#include "sdk/document/PageItemCommands.h"

#include "host/core/DataImplementations.h"
#include "host/document/Hierarchy.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IPathGeometry.h"
#include "sdk/document/IScrapItem.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/objects/ISubject.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/Swatch.h"

namespace {

/// A command that does the same to each of its items.
class EachItemCmd : public Command {
public:
    using Command::Command;

protected:
    /// False fails the command.
    virtual bool Change(const UIDRef& item) = 0;

    void Do() override
    {
        // The loop goes by index because `Change` may replace the entry it is working on through
        // `Yield`. The first false ends it, and later items are not touched.
        for (int32_t index = 0; index < fItemList.Length(); ++index) {
            if (!Change(fItemList.GetRef(index))) {
                ErrorUtils::SetFirstError(kFailure);
                return;
            }
        }
    }
    void DoNotify() override { NotifyDocument(this, kPageItemProtocol); }

    /// Puts what was made of an item in its place in the item list.
    void Yield(const UIDRef& item, const UIDRef& made)
    {
        // The old item must still be in the list, as its place is found by its UID. Replacing
        // keeps length and order, on which the loop in `Do` relies.
        fItemList.Replace(fItemList.Location(item.GetUID()), made.GetUID());
    }
};

/// Gives each item the value of the command's data.
template <class CommandData, class ItemData>
class SetItemDataCmd final : public EachItemCmd {
public:
    using EachItemCmd::EachItemCmd;

    // The result of `SetData` decides whether the command goes on.
    bool Change(const UIDRef& item) override { return SetData<ItemData>(item, GetData<CommandData>(this)); }
};

class NewPageItemCmd final : public Command {
public:
    using Command::Command;

    void Do() override
    {
        const NewPageItem wanted = GetData<INewPageItemCmdData>(this);
        // Checked before a UID is taken, so a refused request leaves no object behind.
        if (!wanted.database || !ClassRegistry::Instance().IsKindOf(wanted.boss, kPageItemBoss))
            return ErrorUtils::XoSetGlobalErrorCode(kFailure);
        const UIDRef item(wanted.database, wanted.database->NewUID(wanted.boss));
        // `SetBoundingBox` on a spline only stretches the path it has, so a new spline is given a
        // rectangle as its path instead. Without bounds the item stays as it was created.
        if (wanted.bounds && wanted.boss == kSplineItemBoss)
            UtilsBoss::QueryUtils<IFrameCreationUtils>()->MakeRectanglePath(InterfacePtr<IPathGeometry>(item),
                                                                            *wanted.bounds);
        else if (wanted.bounds)
            InterfacePtr<IGeometry>(item)->SetBoundingBox(*wanted.bounds);
        // This is where `CreatePageItem` finds the new item.
        fItemList = item;
    }
    void DoNotify() override { NotifyDocument(this, kPageItemProtocol); }
    XoString CreateName() override { return "New Item"; }
    // The database comes from the data, since the item list holds nothing before `Do`.
    void SetUpTarget() override { SetTarget(GetData<INewPageItemCmdData>(this).database); }
};

class AddToHierarchyCmd final : public EachItemCmd {
public:
    using EachItemCmd::EachItemCmd;

    bool Change(const UIDRef& item) override
    {
        const HierarchyPlace place = GetData<IHierarchyCmdData>(this);
        const InterfacePtr<IHierarchy> parent(item.Sibling(place.parent));
        // The index in the item list is added so that the items stay in order: three items placed
        // at 3 go to 3, 4 and 5. With the same position for each they would come out reversed. A
        // negative position is passed on as it is, and `Add` then appends one item after the
        // other.
        const int32_t position =
            place.position < 0 ? place.position : place.position + fItemList.Location(item.GetUID());
        return parent && parent->Add(item.GetUID(), position);
    }
};

class TransformItemsCmd final : public EachItemCmd {
public:
    using EachItemCmd::EachItemCmd;

    bool Change(const UIDRef& item) override
    {
        // Appended after the inner matrix, so the transformation acts in the coordinates of the
        // item's parent. Callers such as `MoveItemTo` have to convert it first.
        return SetData<IInnerMatrix>(item, GetData<IInnerMatrix>(item) * GetData<ITransformCmdData>(this));
    }
    // Moving is told as a change of geometry, not as one of the page items.
    void DoNotify() override { NotifyDocument(this, kGeometryProtocol); }
};

class FrameItemsCmd final : public EachItemCmd {
public:
    using EachItemCmd::EachItemCmd;

    bool Change(const UIDRef& item) override
    {
        const InterfacePtr<IGeometry> geometry(item);
        if (!geometry)
            return false;
        const FramePlace place = GetData<IFrameItemsCmdData>(this);
        // Measured through the item's own matrix, hence in the coordinates of its present parent.
        // The new frame takes this box as its path, and the item keeps its matrix inside, so it
        // fills the frame exactly.
        const XoRect bounds = geometry->GetBoundingBox(GetData<IInnerMatrix>(item));
        const UIDRef frame =
            UtilsBoss::QueryUtils<IFrameCreationUtils>()->CreateRectangleFrame(item.Sibling(place.parent), bounds);
        // `Add` also takes the item out of its former parent.
        if (!frame || !InterfacePtr<IHierarchy>(frame)->Add(item.GetUID()))
            return false;
        // The frame is moved afterwards and carries the item along. For bounds that start at (30,
        // 40) and a wanted corner of (0, 0), its matrix moves by (-30, -40).
        const XoPoint by = place.topLeft - bounds.LeftTop();
        // From here on the command's result is the frame and no longer the item.
        Yield(item, frame);
        return SetData<IInnerMatrix>(frame, XoMatrix::Translation(by.x, by.y));
    }
};

class CopyPageItemCmd final : public Command {
public:
    using Command::Command;

    void Do() override
    {
        const CopyTarget target = GetData<ICopyCmdData>(this);
        // A list of its own, because the copies belong to the target database while the item list
        // still refers to the source.
        UIDList copies(target.database);
        for (int32_t index = 0; index < fItemList.Length(); ++index) {
            if (!target.database || !IsPageItem(fItemList.GetRef(index)))
                return ErrorUtils::XoSetGlobalErrorCode(kFailure);
            copies.Append(CopyPageItem(fItemList.GetRef(index), target.database).GetUID());
        }
        // `CopyPageItem` leaves the copies without a parent, and they stay so when none is given.
        if (target.parent)
            UtilsBoss::QueryUtils<IHierarchyUtils>()->AddToHierarchy(copies, target.parent);
        // The offset is appended to each copy's matrix, so it counts in the coordinates of the
        // parent.
        if (target.offset)
            CmdUtils::ProcessCommand<ITransformCmdData>(kTransformItemsCmdBoss, copies,
                                                        XoMatrix::Translation(target.offset->x, target.offset->y));
        // Replaces the originals only after the work is done, so that the caller finds the copies
        // in the list.
        fItemList = copies;
    }
    XoString CreateName() override { return "Copy"; }
    // What changes is the target's database, which need not be the one the items come from.
    void SetUpTarget() override { SetTarget(GetData<ICopyCmdData>(this).database); }
};

// The object leaves its parent while it still exists, since `Remove` also writes to the child. In
// the other order the parent would list a UID that is gone.
void Delete(const UIDRef& object)
{
    if (const InterfacePtr<IHierarchy> parent{GetParent(object)})
        parent->Remove(object.GetUID());
    object.GetDataBase()->DeleteObject(object.GetUID());
}

// Takes any object, not only page items, and doesn't look at the deletion lock as
// `DeletePageItemCmd` does.
class DeleteUIDsCmd final : public EachItemCmd {
public:
    using EachItemCmd::EachItemCmd;

    bool Change(const UIDRef& object) override
    {
        Delete(object);
        return true;
    }
};

class SetMetaDataCmd final : public EachItemCmd {
public:
    using EachItemCmd::EachItemCmd;

    bool Change(const UIDRef& item) override
    {
        IDataBase* database = item.GetDataBase();
        // The item refers to its metadata by UID, so the old object is deleted before the
        // reference is overwritten; afterwards nothing here would lead to it.
        database->DeleteUID(GetData<IMetaDataRef>(item));
        const auto metaData = CreateObject<IMetaData>(database, kMetaDataBoss);
        metaData->SetPacket(GetData<IMetaDataCmdData>(this));
        return SetData<IMetaDataRef>(item, GetUID(metaData));
    }
};

class RenamePageItemCmd final : public EachItemCmd {
public:
    using EachItemCmd::EachItemCmd;

    bool Change(const UIDRef& item) override
    {
        const InterfacePtr<IPageItemName> name(item);
        // An object without a name, or one that refuses to be renamed, fails the command.
        if (!name || !name->CanBeRenamed())
            return false;
        name->SetPageItemName(GetData<IStringData>(this));
        return true;
    }
    XoString CreateName() override { return "Rename"; }
};

class HierarchyUtils final : public CXoUnknown<IHierarchyUtils> {
public:
    using CXoUnknown::CXoUnknown;

    ErrorCode AddToHierarchy(const UIDList& items, UID parent, int32_t position) override
    {
        return CmdUtils::ProcessCommand<IHierarchyCmdData>(kAddToHierarchyCmdBoss, items, {parent, position});
    }
};

class FrameCreationUtils final : public CXoUnknown<IFrameCreationUtils> {
public:
    using CXoUnknown::CXoUnknown;

    UIDRef CreateRectangleFrame(const UIDRef& parent, const XoRect& bounds) override
    {
        const ScopedSequence sequence;
        // The database is taken from `parent` even when that names no object. A reference with a
        // database but no UID therefore makes a frame that is in nothing.
        const UIDRef frame = CreatePageItem({parent.GetDataBase(), kSplineItemBoss, bounds});
        CmdUtils::ProcessCommand<IBoolData>(kSetFrameFlagCmdBoss, frame, true);
        if (parent)
            UtilsBoss::QueryUtils<IHierarchyUtils>()->AddToHierarchy(frame, parent.GetUID());
        // One check covers the nested commands above, whose results are not looked at singly. The
        // empty reference returned on failure still carries the database.
        return ErrorUtils::HasError() ? parent.Sibling(kInvalidUID) : frame;
    }

    void MakeRectanglePath(IPathGeometry* path, const XoRect& bounds) override
    {
        // Old points go first, so the path ends up as this rectangle alone.
        path->Clear();
        const int32_t subpath = path->AddSubpath();
        // The corners run round from the top left by way of the top right. Closing joins the last
        // to the first, so four points are enough.
        for (const XoPoint& corner : {bounds.LeftTop(), XoPoint{bounds.right, bounds.top}, bounds.RightBottom(),
                                      XoPoint{bounds.left, bounds.bottom}})
            path->AppendPoint(subpath, XoPathPoint::Plain(corner));
        path->CloseSubpath(subpath);
    }
};

using SetFrameFlagCmd = SetItemDataCmd<IBoolData, IFrameFlag>;
using SetContentHandlerCmd = SetItemDataCmd<IClassIDData, IContentHandler>;
using SetDisplayOverrideCmd = SetItemDataCmd<IDisplayOverrideCmdData, IDisplayOverride>;
using NewPageItemCmdData = TransientData<INewPageItemCmdData>;
using HierarchyCmdData = TransientData<IHierarchyCmdData>;
using TransformCmdData = TransientData<ITransformCmdData>;
using FrameItemsCmdData = TransientData<IFrameItemsCmdData>;
using DisplayOverrideCmdData = TransientData<IDisplayOverrideCmdData>;
using MetaDataCmdData = TransientData<IMetaDataCmdData>;
using CopyCmdData = TransientData<ICopyCmdData>;

HOST_IMPLEMENTATION(NewPageItemCmd);
HOST_IMPLEMENTATION(AddToHierarchyCmd);
HOST_IMPLEMENTATION(TransformItemsCmd);
HOST_IMPLEMENTATION(FrameItemsCmd);
HOST_IMPLEMENTATION(CopyPageItemCmd);
HOST_IMPLEMENTATION(DeleteUIDsCmd);
HOST_IMPLEMENTATION(DeletePageItemCmd);
HOST_IMPLEMENTATION(SetMetaDataCmd);
HOST_IMPLEMENTATION(RenamePageItemCmd);
HOST_IMPLEMENTATION(SetFrameFlagCmd);
HOST_IMPLEMENTATION(SetContentHandlerCmd);
HOST_IMPLEMENTATION(SetDisplayOverrideCmd);
HOST_IMPLEMENTATION(NewPageItemCmdData);
HOST_IMPLEMENTATION(HierarchyCmdData);
HOST_IMPLEMENTATION(TransformCmdData);
HOST_IMPLEMENTATION(FrameItemsCmdData);
HOST_IMPLEMENTATION(DisplayOverrideCmdData);
HOST_IMPLEMENTATION(MetaDataCmdData);
HOST_IMPLEMENTATION(CopyCmdData);
HOST_IMPLEMENTATION(HierarchyUtils);
HOST_IMPLEMENTATION(FrameCreationUtils);

// A command's boss has to carry the data interface that its `Do` reads from `this`: renaming reads
// `IStringData`, so that is listed with it. The two deleting commands need only their item list.
const BossTable kBosses{
    CommandBoss(kNewPageItemCmdBoss, Host("NewPageItemCmd"), {IID_INEWPAGEITEMCMDDATA, Host("NewPageItemCmdData")}),
    CommandBoss(kAddToHierarchyCmdBoss, Host("AddToHierarchyCmd"), {IID_IHIERARCHYCMDDATA, Host("HierarchyCmdData")}),
    CommandBoss(kTransformItemsCmdBoss, Host("TransformItemsCmd"), {IID_ITRANSFORMCMDDATA, Host("TransformCmdData")}),
    CommandBoss(kFrameItemsCmdBoss, Host("FrameItemsCmd"), {IID_IFRAMEITEMSCMDDATA, Host("FrameItemsCmdData")}),
    CommandBoss(kCopyPageItemCmdBoss, Host("CopyPageItemCmd"), {IID_ICOPYCMDDATA, Host("CopyCmdData")}),
    CommandBoss(kSetMetaDataCmdBoss, Host("SetMetaDataCmd"), {IID_IMETADATACMDDATA, Host("MetaDataCmdData")}),
    CommandBoss(kRenamePageItemCmdBoss, Host("RenamePageItemCmd"), {IID_ISTRINGDATA, Host("StringData")}),
    CommandBoss(kSetFrameFlagCmdBoss, Host("SetFrameFlagCmd"), {IID_IBOOLDATA, Host("BoolData")}),
    CommandBoss(kSetContentHandlerCmdBoss, Host("SetContentHandlerCmd"), {IID_ICLASSIDDATA, Host("ClassIDData")}),
    CommandBoss(kSetDisplayOverrideCmdBoss, Host("SetDisplayOverrideCmd"),
                {IID_IDISPLAYOVERRIDECMDDATA, Host("DisplayOverrideCmdData")}),
    Boss(kDeleteUIDsCmdBoss, {{IID_ICOMMAND, Host("DeleteUIDsCmd")}}),
    Boss(kDeletePageItemCmdBoss, {{IID_ICOMMAND, Host("DeletePageItemCmd")}}),
    AddTo(kUtilsBoss,
          {{IID_IHIERARCHYUTILS, Host("HierarchyUtils")}, {IID_IFRAMECREATIONUTILS, Host("FrameCreationUtils")}}),
};

} // namespace

// Deletes from the leaves upwards: the children go first, each by the delete command it supplies
// itself, so that each kind of item can have its own way of going. A locked item stops the command
// with an error.
void DeletePageItemCmd::Do()
{
    for (const UID uid : fItemList) {
        const UIDRef item(fItemList.GetDataBase(), uid);
        if (GetData<IDeletionLock>(item))
            return ErrorUtils::XoSetGlobalErrorCode(kItemNotDeletableError);
        // `GetChildren` returns a list of its own, which matters because every deleted child is
        // taken out of the item's list during the loop. If a child can't be deleted, the item
        // stays, and the error is the one the child's command left.
        for (const UID child : GetChildren(item))
            if (CmdUtils::ProcessCommand(InterfacePtr<IScrapItem>(item.Sibling(child))->GetDeleteCmd()) != kSuccess)
                return;
        Delete(item);
    }
}

void DeletePageItemCmd::DoNotify()
{
    NotifyDocument(this, kPageItemProtocol);
}

void NotifyDocument(ICommand* command, XoIID protocol)
{
    // Observers get the class of the command, the protocol and the command itself, from which they
    // can read the items. Without a document subject for the target nothing is sent.
    if (const auto subject = QueryDocument<ISubject>(command->GetTarget()))
        subject->Change(GetClass(command), protocol, command);
}

UIDRef CreatePageItem(const NewPageItem& item)
{
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kNewPageItemCmdBoss);
    // The data must be in place before processing, because `SetUpTarget` reads the database from
    // it.
    SetData<INewPageItemCmdData>(command, item);
    // On failure the reference has the database but an empty UID, so it tests as false.
    return {item.database, CmdUtils::ProcessCommand(command) == kSuccess ? command->GetItemList().First() : UID()};
}

bool DocumentBlendsInCMYK(IDataBase* database)
{
    return GetData<IBlendingSpacePrefs>(QueryPreferences<IBlendingSpacePrefs>(database)) == kCMYKSpace;
}

bool AttachFileMetaData(const UIDRef& item, const PWFile& file)
{
    const std::optional<std::string> packet = UtilsBoss::QueryUtils<ILinkUtils>()->ReadXMPPacket(file);
    // When no packet could be read the command isn't run, and the item keeps the metadata it had.
    return packet && CmdUtils::ProcessCommand<IMetaDataCmdData>(kSetMetaDataCmdBoss, item, *packet) == kSuccess;
}
