// Puts a newly imported graphic where an older one was.
#include "host/document/Hierarchy.h"
#include "host/document/placing/Placing.h"
#include "host/document/sources/PlacingPages.h"
#include "host/document/sources/SourceDocuments.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IPathGeometry.h"
#include "sdk/document/IScrapItem.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/document/PageItemData.h"
#include "sdk/links/ILink.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/placing/IClipSettings.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/ui/CAlert.h"

namespace {

XoRect InnerBounds(const UIDRef& item)
{
    return InterfacePtr<IGeometry>(item)->GetBoundingBox();
}

void DeleteObject(const UIDRef& object)
{
    CmdUtils::ProcessCommand(CmdUtils::CreateCommand(kDeleteUIDsCmdBoss, object));
}

/// The graphic that is to succeed `previous`, in nothing; a frame that the provider made for it is dropped.
UIDRef ImportSuccessor(IDataBase* database, IXoStream* stream, Vq::UIFlags uiFlags, const UIDRef& previous)
{
    // The provider is given the old graphic, which therefore has to exist still; callers vacate
    // its place only after this.
    const UIDRef imported = ImportStream(database, stream, uiFlags, previous);
    const UIDRef graphic = GraphicOf(imported);
    if (graphic != imported) {
        // The graphic leaves the frame before the frame is deleted, so that it stands alone, with
        // no parent, when it is answered.
        InterfacePtr<IHierarchy>(imported)->Remove(graphic.GetUID());
        DeleteObject(imported);
    }
    return graphic;
}

/// Deletes an item, and answers where it was.
HierarchyPlace Vacate(const UIDRef& item)
{
    const UIDRef parent = GetParent(item);
    // Parent and position are read before the delete command, since afterwards the item is no
    // longer among the children. The third of five children answers position 2 if counting starts
    // at 0, and its successor goes back to that same position.
    const HierarchyPlace place{parent.GetUID(), GetChildren(parent).Location(item.GetUID())};
    CmdUtils::ProcessCommand(InterfacePtr<IScrapItem>(item)->GetDeleteCmd());
    return place;
}

// A place without a parent is one where the old item was in nothing, as an item waiting in the
// place gun is. The new item then stays in nothing too.
void Occupy(const HierarchyPlace& place, const UIDRef& item)
{
    if (place.parent)
        CmdUtils::ProcessCommand<IHierarchyCmdData>(kAddToHierarchyCmdBoss, item, place);
}

/// `fit` leads from the inner coordinates of the graphic to those of the item whose place it takes.
void InheritPlacement(const UIDRef& graphic, const UIDRef& previous, const XoMatrix& fit)
{
    // The fit applies first and the old matrix after it. If the old graphic was 100 wide at a
    // scale of 0.5 and the new one is 200 wide, the fit scales by 0.5 and the product by 0.25, so
    // both cover 50 in the frame.
    SetData<IInnerMatrix>(graphic, fit * GetData<IInnerMatrix>(previous));
    SetData<IItemLayer>(graphic, GetData<IItemLayer>(previous));
}

/// What the user gave the item outlasts an update of its file.
void InheritSettings(const UIDRef& graphic, const UIDRef& previous, const XoMatrix& fit)
{
    InterfacePtr<IPageItemName>(graphic)->SetPageItemName(InterfacePtr<IPageItemName>(previous)->GetPageItemName());

    const ClipSettings clipping = GetData<IClipSettings>(previous);
    // Without a clipping path, or if the new graphic does not take the settings, its own style and
    // path are left untouched.
    if (clipping.source == ClipSettings::kNoPath || !SetData<IClipSettings>(graphic, clipping))
        return;
    SetData<IGraphicStyle>(graphic, GetData<IGraphicStyle>(previous));
    const InterfacePtr<IPathGeometry> path(graphic);
    // The path that the import made is cleared first, or the old outline would be added to it.
    path->Clear();
    PathOutlineInfo outline(path);
    InterfacePtr<IPathGeometry>(previous)->IterateOutline(outline);
    // The copied outline is still in the old graphic's inner coordinates, and the fit leads the
    // other way. With a fit of 0.5, a point at 50 in the old graphic belongs at 100 in the new
    // one.
    path->Transform(fit.Inverse());
}

// A pure move, so the old scale survives. A graphic whose corner is at 0, 5 moves by 10, 15 to
// meet a corner at 10, 20.
XoMatrix AlignTopLeft(const UIDRef& graphic, const UIDRef& with)
{
    const XoPoint by = InnerBounds(with).LeftTop() - InnerBounds(graphic).LeftTop();
    return XoMatrix::Translation(by.x, by.y);
}

// Imports the file beside the old item, hands over its placement and settings, and then rebuilds
// the new graphic under the old UID. Keeping the UID is what lets references to the item outlast
// the update. The order matters: everything is read from the old item before Vacate deletes it.
void Reimport(const UIDRef& item, IXoStream* stream, Vq::UIFlags uiFlags)
{
    IDataBase* database = item.GetDataBase();
    const UIDRef fresh = ImportSuccessor(database, stream, uiFlags, item);
    if (ErrorUtils::HasError())
        return;

    const XoMatrix fit = XoMatrix::Mapping(InnerBounds(fresh), InnerBounds(item));
    InheritPlacement(fresh, item, fit);
    InheritSettings(fresh, item, fit);
    const HierarchyPlace place = Vacate(item);
    if (ErrorUtils::HasError())
        return;

    // The copy takes the UID that Vacate has just freed, so this cannot come any earlier. The
    // imported graphic was only the model for it and is deleted next.
    Occupy(place, CopyPageItem(fresh, database, item.GetUID()));
    DeleteObject(fresh);
    // The link is looked up by the item's UID, which now names the copy.
    QueryDocument<ILinkFacade>(database)->MarkUpToDate(UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(item));
}

/// A page that its source has lost stays as it is, and is drawn from its preview.
void ReimportPage(const UIDRef& item, IXoStream* stream, Vq::UIFlags uiFlags)
{
    if (!IsSourcePageGone(item, uiFlags)) {
        // The options have to stay in force for the whole import, so this object lives until
        // Reimport has returned.
        const ScopedImportOptions options(item);
        return Reimport(item, stream, uiFlags);
    }
    if (uiFlags != Vq::kSuppressUI)
        CAlert::WarningAlert(
            Translated("kSourcePageGoneWarning", {InterfacePtr<IPageItemName>(item)->GetDefaultNameForObject()}));
    // The link is marked all the same, so the next update does not take it for modified and warn
    // again.
    QueryDocument<ILinkFacade>(item.GetDataBase())->MarkUpToDate(UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(item));
}

void UpdateItem(const UIDRef& item, Vq::UIFlags uiFlags)
{
    // Both functions have the same signature, so the class of the item alone decides which one
    // runs.
    const auto reimport = GetClass(item) == kPagewellPageItemBoss ? ReimportPage : Reimport;
    const PWFile file = UtilsBoss::QueryUtils<ILinkUtils>()->GetLinkedFile(item).value_or(PWFile());
    if (const InterfacePtr<IXoStream> stream = StreamUtil::CreateFileStreamRead(file))
        reimport(item, stream, uiFlags);
    else
        ErrorUtils::SetFirstError(kFailure, "The file cannot be opened.");

    const ErrorCode error = ErrorUtils::XoGetGlobalErrorCode();
    // Puts the file in front of the message, so that an update of many links tells which one
    // failed. A cancel is no failure of the file and passes on unchanged.
    if (error != kSuccess && error != kCancel)
        ErrorUtils::XoSetGlobalErrorCode(
            error, Translated("^1: ^2", {FileUtils::PWFileToXoString(file), ErrorUtils::XoGetGlobalErrorString()}));
}

/// For a link that was not replaced by a new import: its children's files have nothing to be imported into.
void AcceptModifiedChildLinks(const ILinkManager* links, const ILink* parent)
{
    for (const UID uid : parent->GetChildLinks()) {
        const InterfacePtr<ILink> child = links->QueryLink(uid);
        if (child && child->GetStatus() == ILink::kModified)
            InterfacePtr<ILinkFacade>(links)->MarkUpToDate(uid);
    }
}

} // namespace

UIDRef ReplaceGraphic(const UIDRef& item, IXoStream* stream, Vq::UIFlags uiFlags)
{
    const ScopedSequence sequence("Replace");
    // An empty frame has nothing to replace; the new graphic is simply put into it.
    const bool isEmptyFrame = GetData<IFrameFlag>(item) && GetChildren(item).IsEmpty();
    const UIDRef previous = isEmptyFrame ? UIDRef() : GraphicOf(item);
    // Refuses items that are not graphics, before anything has been imported or deleted.
    if (previous && !InterfacePtr<IGraphicBoundsData>(previous)) {
        ErrorUtils::SetFirstError(kFailure, "Only a placed graphic or a frame's content can be replaced.");
        return {};
    }

    const UIDRef graphic = ImportSuccessor(item.GetDataBase(), stream, uiFlags, previous);
    if (ErrorUtils::HasError())
        return {};
    if (previous) {
        // Placement is inherited while the old graphic still exists; the next line deletes it and
        // puts the new one in its position.
        InheritPlacement(graphic, previous, AlignTopLeft(graphic, previous));
        Occupy(Vacate(previous), graphic);
    } else {
        // With no old matrix to build on, the top left of the graphic goes to the top left of the
        // frame's own bounds, at the graphic's natural scale.
        SetData<IInnerMatrix>(graphic, AlignTopLeft(graphic, item));
        Occupy({item.GetUID()}, graphic);
    }
    return ErrorUtils::HasError() ? UIDRef() : graphic;
}

ErrorCode UpdateLinks(IDataBase* database, Vq::UIFlags uiFlags)
{
    CloseUnusedSources();
    const ScopedSequence sequence("Update Links");
    const auto links = QueryDocument<ILinkManager>(database);
    for (const UID uid : links->FindLinks({})) {
        const InterfacePtr<ILink> link = links->QueryLink(uid);
        // An earlier update in this loop can have removed a link that was found at the start, so a
        // missing one is passed over. After an error the remaining links are passed over as well.
        if (!link || ErrorUtils::HasError())
            continue;
        if (link->GetStatus() == ILink::kModified)
            UpdateItem({database, link->GetObject()}, uiFlags);
        // Asks for the link again because UpdateItem may have replaced it along with its item.
        // Only a link that is still there keeps its children, and those are then marked up to
        // date.
        if (links->QueryLink(uid) && !ErrorUtils::HasError())
            AcceptModifiedChildLinks(links, link);
    }
    return ErrorUtils::XoGetGlobalErrorCode();
}
