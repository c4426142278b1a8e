/*
 * Copies, deletes or resizes an item that is named by its ID. The base class looks the item up,
 * finds the frame around it and passes both to Edit, where a verb makes its change. The three
 * verbs act on the whole, the frame with its content; the item itself matters just to the copy,
 * which prints the ID of the matching item inside the new frame.
 */
#include "app/Verb.h"
#include "host/document/Hierarchy.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IScrapItem.h"

namespace {

/// A verb that edits one item together with its frame.
class ItemVerb : public Verb {
public:
    void Declare(Usage& usage) override { usage.Positional("ID", "The item", fID); }

    void Run(VerbContext& context) final
    {
        const UIDRef item = context.GetDocument().GetItem(fID);
        Edit(context, item, WithItsFrame(item));
    }

protected:
    /// `whole` is the item's frame, or the item itself.
    virtual void Edit(VerbContext& context, const UIDRef& item, const UIDRef& whole) = 0;

private:
    int32_t fID = 0;
};

class Duplicate final : public ItemVerb {
public:
    void Declare(Usage& usage) override
    {
        ItemVerb::Declare(usage);
        fPlace.Declare(usage);
    }

    void Edit(VerbContext& context, const UIDRef& item, const UIDRef& whole) override
    {
        const CopyTarget target{context.GetDataBase(), context.GetDocument().GetPage(fPlace.page).GetUID()};
        const InterfacePtr<ICommand> command = InterfacePtr<IScrapItem>(whole)->GetCopyCmd(target, true);
        if (!command)
            throw HostError("The item cannot be copied into this document.");
        if (CmdUtils::ProcessCommand(command) != kSuccess)
            return;
        UIDRef copy = command->GetItemList().GetRef(0);
        // The copy goes onto a page, while the original may sit inside other items. It therefore
        // takes the matrix all the way up to the pasteboard, before it is moved to its point.
        SetData<IInnerMatrix>(copy, InnerToPasteboardMatrix(whole));
        UtilsBoss::QueryUtils<IGeometryUtils>()->MoveItemTo(copy, fPlace.point);
        // Each step up from the item to the whole becomes a step down to the first child in the
        // copy. A picture in a frame takes one step, so its own new ID is printed and not the
        // frame's; an item that is the whole takes none.
        for (UIDRef level = item; level != whole; level = GetParent(level))
            copy = GetChildren(copy).GetRef(0);
        context.PrintID(copy);
    }

private:
    ItemPlace fPlace;
};

class Delete final : public ItemVerb {
public:
    void Edit(VerbContext&, const UIDRef&, const UIDRef& whole) override
    {
        CmdUtils::ProcessCommand(InterfacePtr<IScrapItem>(whole)->GetDeleteCmd());
    }
};

class Resize final : public ItemVerb {
public:
    void Declare(Usage& usage) override
    {
        ItemVerb::Declare(usage);
        usage.Positional("WxH", "Its new size; the top left stays", fSize);
    }

    void Edit(VerbContext&, const UIDRef&, const UIDRef& whole) override
    {
        const InterfacePtr<IGeometryUtils> geometry = UtilsBoss::QueryUtils<IGeometryUtils>();
        const XoRect old = geometry->GetItemBounds(whole);
        // With old bounds of 10, 20, 110, 70 and a size of 200x50 the target is 10, 20, 210, 70:
        // twice as wide, with the same top left.
        Stretch(*geometry, whole,
                XoMatrix::Mapping(old, XoRect{0, 0, fSize.width, fSize.height}.MovedBy(old.LeftTop())));
    }

private:
    /// The frame goes first: its observers must still find the content at its old size.
    static void Stretch(IGeometryUtils& geometry, const UIDRef& item, const XoMatrix& stretch)
    {
        // Only a spline item hands the stretch on to its children; for other classes the empty
        // list ends the recursion.
        const UIDList content = GetClass(item) == kSplineItemBoss ? GetChildren(item) : UIDList();
        // The targets come from the bounds that the children have before the frame changes.
        std::vector<XoRect> wanted;
        for (const UID child : content)
            wanted.push_back(stretch.Transform(geometry.GetItemBounds(item.Sibling(child))));
        geometry.ResizeItems(item, stretch.Transform(geometry.GetItemBounds(item)));
        for (int32_t index = 0; index < content.Length(); ++index) {
            const UIDRef child = content.GetRef(index);
            // The child is measured again, so whatever the frame's resizing did to it is made up
            // for on the way to its target.
            Stretch(geometry, child, XoMatrix::Mapping(geometry.GetItemBounds(child), wanted[index]));
        }
    }

    Size fSize;
};

const VerbRow kRows[] = {
    VerbRow::Of<Duplicate>("duplicate", VerbRow::kEdits, "Copies an item, with its frame"),
    VerbRow::Of<Delete>("delete", VerbRow::kEdits, "Deletes an item, with its frame"),
    VerbRow::Of<Resize>("resize", VerbRow::kEdits, "Resizes an item, with its frame"),
};

} // namespace
