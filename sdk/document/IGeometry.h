#pragma once

#include "sdk/document/DocumentID.h"
#include "sdk/objects/DataInterfaces.h"

/// The extent of a page or a page item.
class IGeometry : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IGEOMETRY;

    /// The bounds of its inner coordinates under `matrix`, normalised.
    virtual XoRect GetBoundingBox(const XoMatrix& matrix = {}) const = 0;
    /// Gives the item those inner bounds; a path is stretched to them, and its children stay as they are.
    virtual void SetBoundingBox(const XoRect& bounds) = 0;
};

/// The inner bounds of a placed graphic, with the edges in any order.
using IGraphicBoundsData = IData<XoRect, IID_IGRAPHICBOUNDSDATA.value>;

/// From an item's inner coordinates to its parent's.
using IInnerMatrix = IData<XoMatrix, IID_IINNERMATRIX.value>;

/// From an item's inner coordinates to its page's.
XoMatrix InnerToPasteboardMatrix(const UIDRef& item);
inline XoMatrix InnerToPasteboardMatrix(const IXoUnknown* item)
{
    return InnerToPasteboardMatrix(GetUIDRef(item));
}

inline XoRect TransformInnerRectToParent(const UIDRef& item, const XoRect& rect)
{
    return GetData<IInnerMatrix>(item).Transform(rect);
}

/// All rectangles are in the coordinates of the page.
class IGeometryUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IGEOMETRYUTILS;

    virtual XoRect GetItemBounds(const UIDRef& item) const = 0;
    /// Gives each item those bounds, by command. A frame's content stays as it is.
    virtual ErrorCode ResizeItems(const UIDList& items, const XoRect& bounds) = 0;
    /// Moves an item, with its content, so that its top left is at `point`.
    virtual ErrorCode MoveItemTo(const UIDRef& item, const XoPoint& point) = 0;
};
