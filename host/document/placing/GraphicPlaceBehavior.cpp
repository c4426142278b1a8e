// How a graphic goes onto a page or into a frame, and how it is fitted there.
#include "host/core/DataImplementations.h"
#include "host/document/placing/Placing.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IScrapItem.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/placing/IFrameFittingUtils.h"
#include "sdk/placing/IPlaceBehavior.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/session/ISession.h"

#include <algorithm>

namespace {

enum class Fit { kInside, kCovering };

bool IsGraphic(const UIDRef& item)
{
    return InterfacePtr<IGraphicBoundsData>(item) != nullptr;
}

XoRect BoundsInParent(const UIDRef& item)
{
    return InterfacePtr<IGeometry>(item)->GetBoundingBox(GetData<IInnerMatrix>(item));
}

XoRect InnerBounds(const UIDRef& item)
{
    return InterfacePtr<IGeometry>(item)->GetBoundingBox();
}

ErrorCode Move(const UIDRef& item, const XoPoint& by)
{
    return CmdUtils::ProcessCommand<ITransformCmdData>(kTransformItemsCmdBoss, item, XoMatrix::Translation(by.x, by.y));
}

/// Scales an item in proportion, about its top left, to a room in the coordinates of its parent.
ErrorCode ScaleTo(const UIDRef& item, const XoRect& room, Fit fit)
{
    const XoRect bounds = BoundsInParent(item);
    if (bounds.IsEmpty() || room.IsEmpty())
        return ErrorUtils::XoGetGlobalErrorCode();
    const XoReal across = room.Width() / bounds.Width(), down = room.Height() / bounds.Height();
    const XoReal scale = fit == Fit::kInside ? std::min(across, down) : std::max(across, down);
    return CmdUtils::ProcessCommand<ITransformCmdData>(
        kTransformItemsCmdBoss, item,
        XoMatrix::Translation(-bounds.left, -bounds.top).Scale(scale, scale).Translate(bounds.left, bounds.top));
}

/// The path that takes a graphic for an item: the item itself, or the one around it.
UIDRef ReceivingPath(const UIDRef& item)
{
    return IsGraphic(item) ? GetParent(item) : item;
}

class FrameFittingUtils final : public CXoUnknown<IFrameFittingUtils> {
public:
    using CXoUnknown::CXoUnknown;

    std::optional<bool> GetAutoFit(const UIDRef& frame) const override
    {
        if (!GetData<IFrameFlag>(frame) || GetChildren(frame).IsEmpty())
            return std::nullopt;
        return GetData<IAutoFit>(frame);
    }

    ErrorCode FitContentProportionally(const UIDRef& content) override
    {
        const UIDRef frame = GetParent(content);
        return frame ? ScaleTo(content, InnerBounds(frame), Fit::kInside) : kFailure;
    }

    ErrorCode CenterContent(const UIDRef& content) override
    {
        const UIDRef frame = GetParent(content);
        return frame ? Move(content, Middle(InnerBounds(frame)) - Middle(BoundsInParent(content))) : kFailure;
    }

    ErrorCode ApplyAutoFit(const UIDRef& frame) override
    {
        const UIDRef content = GetChildren(frame).GetRef(0);
        if (!content)
            return kFailure;
        const ScopedSequence sequence("Fit");
        ScaleTo(content, InnerBounds(frame), Fit::kCovering);
        return CenterContent(content);
    }

private:
    static XoPoint Middle(const XoRect& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }
};

using AutoFit = PersistentData<IAutoFit>;

HOST_IMPLEMENTATION(AutoFit);
HOST_IMPLEMENTATION(FrameFittingUtils);
HOST_IMPLEMENTATION(CGraphicPlaceBehavior);

const BossTable kBosses{
    AddTo(kPageItemBoss, {{IID_IPLACEBEHAVIOR, Host("CGraphicPlaceBehavior")}}),
    AddTo(kSplineItemBoss, {{IID_IAUTOFIT, Host("AutoFit")}}),
    AddTo(kUtilsBoss, {{IID_IFRAMEFITTINGUTILS, Host("FrameFittingUtils")}}),
};

} // namespace

UIDList CGraphicPlaceBehavior::ProcessPlace(const Gesture& gesture, AfterPlace* afterPlace)
{
    if (afterPlace)
        *afterPlace = kStopPlacing;
    const ScopedSequence sequence("Place");
    const UIDRef item = GetUIDRef(this);
    const XoRect room = InnerToPasteboardMatrix(gesture.parent)
                            .Inverse()
                            .Transform(XoRect::Spanning(gesture.points.at(0), gesture.points.back()));
    if (!PutOnPage(item, gesture.parent, room.LeftTop()))
        return UIDList(item.GetDataBase());

    const UIDRef frame = IsGraphic(item) ? GetParent(item) : item;
    Move(frame, room.LeftTop() - BoundsInParent(frame).LeftTop());
    if (gesture.IsDrag())
        ScaleTo(frame, room, Fit::kInside);
    return ErrorUtils::HasError() ? UIDList(item.GetDataBase()) : UIDList(frame);
}

bool CGraphicPlaceBehavior::CanReplace() const
{
    const UIDRef path = ReceivingPath(GetUIDRef(this));
    const UIDList content = GetChildren(path);
    return GetClass(path) == kSplineItemBoss &&
           (content.IsEmpty() || (content.Length() == 1 && IsGraphic(content.GetRef(0))));
}

UID CGraphicPlaceBehavior::ProcessReplace(const UIDRef& item, AfterPlace* afterPlace, PlaceFrom)
{
    if (afterPlace)
        *afterPlace = kStopPlacing;
    const ScopedSequence sequence("Replace");
    const UIDRef frame = ReceivingPath(GetUIDRef(this)), graphic = GraphicOf(item);
    if (!CanReplace() || !InterfacePtr<IGeometry>(graphic)) {
        ErrorUtils::SetFirstError(kFailure);
        return kInvalidUID;
    }

    if (const InterfacePtr<IScrapItem> former{GetChildren(frame).GetRef(0)})
        CmdUtils::ProcessCommand(former->GetDeleteCmd());
    CmdUtils::ProcessCommand<IBoolData>(kSetFrameFlagCmdBoss, frame, true);
    UtilsBoss::QueryUtils<IHierarchyUtils>()->AddToHierarchy(graphic, frame.GetUID());
    Move(graphic, InnerBounds(frame).LeftTop() - BoundsInParent(graphic).LeftTop());
    DropFromGun(item);
    return ErrorUtils::HasError() ? kInvalidUID : frame.GetUID();
}
