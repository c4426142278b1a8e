/*
 * Gives pages, graphics, splines and groups their bounding boxes through one interface, and
 * resizes and moves items with it. A box is asked for with a matrix that leads out of the object's
 * own coordinates, so `BoundsOnPage` passes the product of the matrices up to the root. Resizing
 * and moving are worked out on the page and then carried by `Within` into the coordinates where
 * the change is stored. The utility methods change nothing themselves: they fill in the data of a
 * command and process it.
 */
#include "host/core/BossTable.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IPathGeometry.h"
#include "sdk/document/PageItemCommands.h"

namespace {

class PageGeometry final : public CXoUnknown<IGeometry> {
public:
    using CXoUnknown::CXoUnknown;

    XoRect GetBoundingBox(const XoMatrix& matrix) const override
    {
        const PageSetup& setup = Setup()->Get();
        // The box starts at the page's own origin; the matrix is what puts it elsewhere.
        return matrix.Transform(XoRect{0, 0, setup.width, setup.height});
    }

    /// All pages of a document have one size.
    void SetBoundingBox(const XoRect& bounds) override
    {
        // The setup is read whole and written back, so that its other settings survive. Just the
        // size of `bounds` is used, and its position is dropped.
        PageSetup setup = Setup()->Get();
        setup.width = bounds.Width();
        setup.height = bounds.Height();
        Setup()->Set(setup);
    }

private:
    InterfacePtr<IPageSetupPrefs> Setup() const { return QueryPreferences<IPageSetupPrefs>(GetDataBase(this)); }
};

class GraphicGeometry final : public CXoUnknown<IGeometry> {
public:
    using CXoUnknown::CXoUnknown;

    XoRect GetBoundingBox(const XoMatrix& matrix) const override
    {
        return matrix.Transform(GetData<IGraphicBoundsData>(this));
    }
    void SetBoundingBox(const XoRect& bounds) override { SetData<IGraphicBoundsData>(this, bounds); }
};

/// Gradients go with the path.
void TransformPath(const UIDRef& item, const XoMatrix& matrix)
{
    InterfacePtr<IPathGeometry>(item)->Transform(matrix);
    GraphicStyle style = GetData<IGraphicStyle>(item);
    // The placements lead into the same inner coordinates as the path points, so appending the
    // same matrix moves both alike.
    style.fillPlacement.PostConcat(matrix);
    style.strokePlacement.PostConcat(matrix);
    // `style` is a copy, so the new placements count only once they are written back.
    SetData<IGraphicStyle>(item, style);
}

class SplineGeometry final : public CXoUnknown<IGeometry> {
public:
    using CXoUnknown::CXoUnknown;

    XoRect GetBoundingBox(const XoMatrix& matrix) const override
    {
        return InterfacePtr<IPathGeometry>(this)->GetBounds(matrix);
    }
    void SetBoundingBox(const XoRect& bounds) override
    {
        // The path itself is stretched from its present box to the new one; the inner matrix stays
        // as it is.
        TransformPath(GetUIDRef(this), XoMatrix::Mapping(GetBoundingBox({}), bounds.Normalized()));
    }
};

/// A group is as large as its children.
class GroupGeometry final : public CXoUnknown<IGeometry> {
public:
    using CXoUnknown::CXoUnknown;

    XoRect GetBoundingBox(const XoMatrix& matrix) const override
    {
        std::optional<XoRect> bounds;
        for (const UID uid : GetChildren(GetUIDRef(this))) {
            const InterfacePtr<IGeometry> child(GetDataBase(this), uid);
            // The child's matrix comes first and leads into the group, then the caller's matrix
            // leads on from there.
            const XoRect part = child->GetBoundingBox(GetData<IInnerMatrix>(child) * matrix);
            // The first child is united with itself. Starting from an empty rectangle could draw
            // the origin into the box: children at 10..20 and 30..40 give 10..40. A group without
            // children ends with `XoRect()`.
            bounds = bounds.value_or(part).Union(part);
        }
        return bounds.value_or(XoRect());
    }

    void SetBoundingBox(const XoRect& bounds) override
    {
        // Worked out once before the loop, because each changed child changes the group's own box.
        const XoMatrix stretch = XoMatrix::Mapping(GetBoundingBox({}), bounds.Normalized());
        for (const UID uid : GetChildren(GetUIDRef(this))) {
            const InterfacePtr<IInnerMatrix> child(GetDataBase(this), uid);
            // The stretch is in the group's coordinates, so it follows the child's matrix. The
            // group's own matrix is untouched.
            child->Set(child->Get() * stretch);
        }
    }
};

XoRect BoundsOnPage(const UIDRef& item)
{
    const InterfacePtr<IGeometry> geometry(item);
    // An object without a geometry has an empty rectangle.
    return geometry ? geometry->GetBoundingBox(InnerToPasteboardMatrix(item)) : XoRect();
}

/// A transformation of the page, as it acts in the coordinates that `toPage` leads from.
XoMatrix Within(const XoMatrix& toPage, const XoMatrix& onPage)
{
    // Read from left to right: out to the page, the change there, and back. If `toPage` scales by
    // 2 and `onPage` moves by 10, x becomes 2x, then 2x + 10, then x + 5, which is a move by 5
    // inside.
    return toPage * onPage * toPage.Inverse();
}

class ResizeItemsCmd final : public Command {
public:
    using Command::Command;

    void Do() override
    {
        for (int32_t index = 0; index < fItemList.Length(); ++index)
            Resize(fItemList.GetRef(index));
    }
    void DoNotify() override { NotifyDocument(this, kGeometryProtocol); }
    XoString CreateName() override { return "Resize"; }

private:
    void Resize(const UIDRef& item) const
    {
        // Each item is mapped onto the rectangle by itself, so several items end up on the same
        // bounds and don't keep their arrangement: boxes at 0..10 and 20..30 resized to 0..100
        // both fill 0..100.
        const XoMatrix stretch = XoMatrix::Mapping(BoundsOnPage(item), GetData<IRectData>(this));
        // A spline takes the stretch into its path, so it is expressed in the item's own
        // coordinates. Other items take it into their inner matrix, which leads into the parent,
        // so there it is expressed in the parent's coordinates.
        if (GetClass(item) == kSplineItemBoss)
            TransformPath(item, Within(InnerToPasteboardMatrix(item), stretch));
        else
            SetData<IInnerMatrix>(item, GetData<IInnerMatrix>(item) *
                                            Within(InnerToPasteboardMatrix(GetParent(item)), stretch));
    }
};

class GeometryUtils final : public CXoUnknown<IGeometryUtils> {
public:
    using CXoUnknown::CXoUnknown;

    XoRect GetItemBounds(const UIDRef& item) const override { return BoundsOnPage(item); }

    ErrorCode ResizeItems(const UIDList& items, const XoRect& bounds) override
    {
        return CmdUtils::ProcessCommand<IRectData>(kResizeItemsCmdBoss, items, bounds);
    }

    ErrorCode MoveItemTo(const UIDRef& item, const XoPoint& point) override
    {
        // The way on the page from the present top left corner to `point`: from (10, 20) to (15,
        // 18) it is (5, -2). The transform command appends to the inner matrix, so the move is
        // then put into the parent's coordinates, where a parent scaled by 2 makes it (2.5, -1).
        const XoPoint by = point - BoundsOnPage(item).LeftTop();
        const XoMatrix move = Within(InnerToPasteboardMatrix(GetParent(item)), XoMatrix::Translation(by.x, by.y));
        return CmdUtils::ProcessCommand<ITransformCmdData>(kTransformItemsCmdBoss, item, move);
    }
};

HOST_IMPLEMENTATION(PageGeometry);
HOST_IMPLEMENTATION(GraphicGeometry);
HOST_IMPLEMENTATION(SplineGeometry);
HOST_IMPLEMENTATION(GroupGeometry);
HOST_IMPLEMENTATION(ResizeItemsCmd);
HOST_IMPLEMENTATION(GeometryUtils);

const BossTable kBosses{
    Boss(kResizeItemsCmdBoss, {{IID_ICOMMAND, Host("ResizeItemsCmd")}, {IID_IRECTDATA, Host("RectData")}}),
    AddTo(kUtilsBoss, {{IID_IGEOMETRYUTILS, Host("GeometryUtils")}}),
};

} // namespace

// Starts with the item's own matrix and appends that of each ancestor, so the innermost acts
// first: an item moved by 5 in a group scaled by 2 takes x to 2x + 10. An empty reference gives
// the identity, which suits an item without a parent. The walk ends only because parents form no
// loop.
XoMatrix InnerToPasteboardMatrix(const UIDRef& item)
{
    XoMatrix matrix;
    for (UIDRef link = item; link; link = GetParent(link))
        matrix.PostConcat(GetData<IInnerMatrix>(link));
    return matrix;
}
