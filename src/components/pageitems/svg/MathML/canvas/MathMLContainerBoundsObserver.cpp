/*
 * Reacts to document changes that concern math items. Update sorts them by protocol: a finished
 * resize of a marked frame is passed on to the item and its font size, a metadata command makes
 * the stored SVG anew, and place gun commands decide which usage event is logged. Geometry, page
 * item and spread changes also refresh the editor on the canvas. The container mark set by
 * PutIntoMathFrame tells which frames to follow, and fPlacing carries the state from loading the
 * place gun to emptying it.
 */
#include "components/pageitems/svg/MathML/IMathMLMetadata.h"
#include "components/pageitems/svg/MathML/IMathMLMetadataCalcCache.h"
#include "components/pageitems/svg/MathML/MathEditing.h"
#include "components/pageitems/svg/MathML/canvas/MathMLDOMInvalHandler.h"
#include "components/pageitems/svg/MathML/markup/MathSize.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/objects/ISubject.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/session/PagewellSessionDataManager.h"
#include "sdk/session/UsageLogging.h"

namespace {

// A null command counts as not done, so callers may use the command after this test without
// another.
bool IsDone(const ICommand* command)
{
    return command && command->GetCommandState() == ICommand::kDone;
}

// Compares only the first item in the gun; a frame further back in a loaded list is not
// recognised.
bool WaitsInPlaceGun(const UIDRef& frame)
{
    const auto gun = QueryDocument<IPlaceGun>(frame.GetDataBase());
    return gun && gun->IsLoaded() && gun->GetFirstItemUID() == frame.GetUID();
}

void RescaleMathSize(const UIDRef& item, XoReal factor)
{
    const InterfacePtr<IMathMLMetadata> metadata(item);
    // Without a result the metadata keeps its old markup, although FollowFrame has already resized
    // the item.
    const std::optional<std::string> mathML =
        MathMarkup::RescaleFontSize(metadata->GetMathML().GetUTF8String(), factor);
    if (!mathML)
        return;
    // The new markup is passed along because the metadata still holds the old one at this point.
    if (const auto cache = QuerySession<IMathMLMetadataCalcCache>())
        cache->RequestSVG(item, *mathML);
    metadata->SetMathML(XoString::Plain(*mathML));
}

void FollowFrame(const UIDRef& item, const UIDRef& frame)
{
    // Both bounds are read before the resize; afterwards the item would have the frame's width and
    // the factor would come out as 1.
    const XoRect before = BoundsOf(item), after = BoundsOf(frame);
    UtilsBoss::QueryUtils<IGeometryUtils>()->ResizeItems(item, after);
    // Only the width sets the factor: an item 100 wide in a frame that is now 150 wide gets its
    // font size multiplied by 1.5, whatever the heights. A width of 0 has no ratio, so the font
    // size then stays.
    if (before.Width() > 0)
        RescaleMathSize(item, after.Width() / before.Width());
    // Sent last, so that listeners on the session find the item and its markup already changed.
    QuerySession<ISubject>()->Change(GetClass(item), IID_IMATHMLITEMRESIZED);
}

void FollowResizedFrames(const UIDList& frames, XoIID protocol)
{
    for (int32_t index = 0; index < frames.Length(); ++index) {
        const UIDRef frame = frames.GetRef(index), item = GetChildren(frame).GetRef(0);
        // A frame waiting in the place gun is passed over under the geometry protocol, but is
        // still followed under the page item protocol.
        const bool skipped = protocol == kGeometryProtocol && WaitsInPlaceGun(frame);
        if (skipped || !item || !GetData<IBoolData>(frame, IID_IMATHMLCONTAINERBOOLDATA))
            continue;
        if (!QueryMathMLUtils()->IsMathItem(item)) {
            // The frame's child is no longer math, so the mark goes and later resizes of this
            // frame stop at the test above.
            SetData<IBoolData>(frame, false, IID_IMATHMLCONTAINERBOOLDATA);
            return;
        }
        FollowFrame(item, frame);
    }
}

void LogPendingApply(const char* type, const char* subtype)
{
    PagewellSessionDataManager& session = PagewellSessionDataManager::GetInstance();
    if (!session.Get<bool>(kMathMLPendingApplyLogKey))
        return;
    QueryMathMLUtils()->LogUsageEvent({"Creation", "MathML", type, subtype});
    // Removing the key makes this a single event for each time that the key is set.
    session.RemoveKey(kMathMLPendingApplyLogKey);
}

/// On the document: scales an expression with its frame, and keeps its SVG in step with its metadata.
class MathMLContainerBoundsObserver final : public CObserver {
public:
    using CObserver::CObserver;

    void Update(ClassID change, ISubject*, XoIID protocol, void* changedBy) override
    {
        // The cast relies on the sender passing an ICommand for the observed protocols. The
        // pointer may be null, which the branches below test before they use it.
        const auto* command = static_cast<const ICommand*>(changedBy);
        if (protocol == kGeometryProtocol || protocol == kPageItemProtocol) {
            RefreshCanvasEditor();
            // The editor is refreshed for any change under these two protocols, but frames are
            // followed only when the resize is done and their bounds are final.
            if (change == kResizeItemsCmdBoss && IsDone(command))
                FollowResizedFrames(command->GetItemList(), protocol);
        } else if (protocol == IID_IMATHMLMETADATA && change == kSetMathMLMetadataCmdBoss && command) {
            QueryMathMLUtils()->RefreshStoredSVG(command->GetItemList().GetRef(0));
        } else if (protocol == IID_IPLACEGUN && IsDone(command)) {
            FollowPlaceGun(change, command->GetItemList());
        } else if (protocol == kSpreadListProtocol && !IsDone(command)) {
            RefreshCanvasEditor();
        }
    }

private:
    // One loaded math frame starts a placing; an empty gun ends it, as applied after a drop or
    // discarded after an abort. std::exchange comes last in each condition, so the flag is cleared
    // only by the matching command, and a drop without a math frame before it logs nothing.
    void FollowPlaceGun(ClassID change, const UIDList& loaded)
    {
        if (loaded.Length() == 1 && QueryMathMLUtils()->IsMathItem(GetChildren(loaded.GetRef(0)).GetRef(0)))
            fPlacing = true;
        else if (loaded.IsEmpty() && change == kDropPlaceGunItemCmdBoss && std::exchange(fPlacing, false))
            LogPendingApply("apply", "canvas");
        else if (loaded.IsEmpty() && change == kAbortPlaceGunCmdBoss && std::exchange(fPlacing, false))
            LogPendingApply("discard", "place-gun");
    }

    /// A math frame has been taken up for placing, and has been neither put down nor discarded.
    bool fPlacing = false;
};

} // namespace

REGISTER_IMPLEMENTATION(MathMLContainerBoundsObserver, kMathMLContainerBoundsObserverImpl);
