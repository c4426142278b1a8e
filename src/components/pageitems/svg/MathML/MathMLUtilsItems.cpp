/*
 * Makes math items and gives them new SVG. MathJax turns the markup into an SVG with bounds, a
 * command puts both on an SVG item, and the item is hooked into a frame that is marked as a math
 * container. The MathML goes into the item's metadata, from which the SVG can be made again later.
 * Steps that belong together run in one InSequence call and stop at the first error that they test
 * for. Sizes are measured and set while the frame's own matrix is taken away.
 */
#include "components/pageitems/eps/display/ItemDataStream.h"
#include "components/pageitems/svg/ISVGPlaceProviderFacade.h"
#include "components/pageitems/svg/MathML/IMathMLAppliedColorData.h"
#include "components/pageitems/svg/MathML/IMathMLMetadata.h"
#include "components/pageitems/svg/MathML/IMathMLPropsDefaults.h"
#include "components/pageitems/svg/MathML/MathEditing.h"
#include "components/pageitems/svg/MathML/MathJax.h"
#include "components/pageitems/svg/MathML/MathMLUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/math/IItemHookList.h"
#include "sdk/math/IMathPanelUtils.h"
#include "sdk/objects/IByteStreamData.h"
#include "sdk/session/PagewellSessionDataManager.h"
#include "sdk/session/UsageLogging.h"
#include "sdk/streams/StreamUtil.h"

namespace {

constexpr const char* kCreateName = "Create MathML Object";
// Bounds for an item that is made before its MathML has been typeset, when there is no SVG to take
// a size from.
constexpr XoRect kBoundsWithoutSVG{0, 0, 1, 1};

/// Takes a frame's own matrix away until the end of the scope, so that sizes are those within the frame.
class [[nodiscard]] UntransformedFrame {
public:
    // The matrix is read in the initialiser list, before the body overwrites it with the default
    // one.
    explicit UntransformedFrame(const UIDRef& frame) : fFrame(frame), fMatrix(GetData<IInnerMatrix>(frame))
    {
        SetData<IInnerMatrix>(fFrame, {});
    }
    // A copy would put the matrix back at the end of its own scope, while the first object still
    // counts on its being away.
    UntransformedFrame(const UntransformedFrame&) = delete;
    UntransformedFrame& operator=(const UntransformedFrame&) = delete;
    // Runs on early returns too. A matrix that is set on the frame within the scope is overwritten
    // here.
    ~UntransformedFrame() { SetData<IInnerMatrix>(fFrame, fMatrix); }

private:
    UIDRef fFrame;
    XoMatrix fMatrix;
};

InterfacePtr<Facade::ISVGPlaceProviderFacade> SVGFacade()
{
    return UtilsBoss::QueryUtils<Facade::ISVGPlaceProviderFacade>();
}

/// Only an SVG item in a frame can, and not a placed one: that would go on being drawn from its file.
bool CanTakeNewSVG(const UIDRef& item)
{
    const InterfacePtr<IMathMLMetadata> metadata(item);
    // The metadata is tested first because the two data checks work on it. Callers rely on the
    // FrameOf test and use the frame afterwards without testing it again.
    return metadata && FrameOf(item) && !OpenItemDataStream(metadata) && !IsItemDataMissing(metadata);
}

// The item must carry IMathMLMetadata. Callers do this once the new SVG is on the item, so that
// metadata and drawing change together.
void MarkAsMath(const UIDRef& item, const XoString& mathML)
{
    const InterfacePtr<IMathMLMetadata> metadata(item);
    metadata->SetIsMathML(true);
    metadata->SetMathML(mathML);
}

// Joins item and frame, which must be in the same database. The container mark is set as the last
// part of the test, so a frame that fails an earlier part stays unmarked; the bounds observer
// follows only frames with this mark. FrameOf can find the frame only after the last step here has
// put the item into the hierarchy.
ErrorCode PutIntoMathFrame(const UIDRef& item, const UIDRef& frame)
{
    const InterfacePtr<IItemHookList> itemHooks(item), frameHooks(frame);
    if (!itemHooks || !frameHooks || frame.GetDataBase() != item.GetDataBase() ||
        !SetData<IBoolData>(frame, true, IID_IMATHMLCONTAINERBOOLDATA))
        return kFailure;
    itemHooks->AddHook(kMathItemHookBoss, IItemHookList::kFirstOrder);
    frameHooks->AddSelectionHook(kMathCaretHookBoss, IItemHookList::kFirstOrder);
    frameHooks->AddSelectionHook(kMathHighlightHookBoss, IItemHookList::kFirstOrder);
    return UtilsBoss::QueryUtils<IHierarchyUtils>()->AddToHierarchy(item, frame.GetUID());
}

// Copies the swatch and tint from the preferences of the item's own document, so a later change of
// those defaults leaves this item as it is.
void ApplyDefaultSwatch(const UIDRef& item)
{
    const auto defaults = QueryPreferences<IMathMLPropsDefaults>(item.GetDataBase());
    const InterfacePtr<IMathMLAppliedColorData> applied(item);
    applied->SetSwatchUID(defaults->GetSwatchUID());
    applied->SetTint(defaults->GetTint());
}

} // namespace

UIDRef MathMLUtils::CreateMathItem(const XoString& mathML, IDataBase* database, const MathItemPlace& place)
{
    UIDRef item;
    const ErrorCode error = InSequence(kCreateName, [&] {
        // Typesetting comes first, so markup that MathJax rejects leaves no item behind. The SVG
        // must be on the item before CreateOrFitMathFrame, which takes the frame's size from the
        // item's stored bounds.
        const std::optional<SVGData> typeset = RunMathJax(mathML);
        if (!typeset || ImportSVGStream(StreamUtil::CreateMemoryStreamRead(typeset->svg), database, &item) || !item ||
            AddSVGDataToItem(item, typeset->svg, typeset->bounds) || CreateOrFitMathFrame(item, place))
            return kFailure;
        // Reached only when the whole chain has worked, so an item whose frame failed is not
        // marked as math.
        MarkAsMath(item, mathML);
        return kSuccess;
    });
    return error == kSuccess ? item : kInvalidUIDRef;
}

ErrorCode MathMLUtils::ImportSVGStream(IXoStream* stream, IDataBase* database, UIDRef* item)
{
    // CreateMathItem hands over a fresh stream, but other callers may have read from theirs
    // already, and the check has to see the SVG from its start.
    stream->Seek(0);
    *item = UIDRef::gNull;
    return SVGFacade()->CanImportStream(stream) ? SVGFacade()->CreateSVGPageItem(database, item) : kFailure;
}

ErrorCode MathMLUtils::AddSVGDataToItem(const UIDRef& item, const std::string& svg, const XoRect& bounds)
{
    // The SVG and its bounds travel as data on the command, so both must be set before it is
    // processed.
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kAddSVGDataToItemCmdBoss, item);
    SetData<IStringData>(command, XoString::Plain(svg));
    SetData<IRectData>(command, bounds);
    return CmdUtils::ProcessCommand(command);
}

ErrorCode MathMLUtils::CreateOrFitMathFrame(const UIDRef& item, const MathItemPlace& place)
{
    // Checked before anything is changed, because ApplyDefaultSwatch uses this interface without a
    // test of its own.
    if (!InterfacePtr<IMathMLAppliedColorData>(item))
        return kFailure;
    return InSequence(kCreateName, [&] {
        // Typeset bounds need not begin at the origin. With bounds 40 wide and 20 high starting at
        // (3, -8) and a position of (100, 50), a new frame runs from (100, 50) to (140, 70).
        const XoRect size = AtOrigin(GetData<IRectData>(item, IID_ISVGBOUNDSDATA));
        const UIDRef frame = place.frame ? place.frame
                                         : UtilsBoss::QueryUtils<IFrameCreationUtils>()->CreateRectangleFrame(
                                               item.Sibling(place.parent.GetUID()), size.MovedBy(place.position));
        if (PutIntoMathFrame(item, frame) != kSuccess)
            return kFailure;
        ApplyDefaultSwatch(item);

        const UntransformedFrame untransformed(frame);
        // The item takes the frame's position but the SVG's own size. In a given frame of 200 by
        // 100, an expression of 40 by 20 stays 40 by 20 and is not stretched.
        const ErrorCode error = ResizeQuietly(item, WithSizeOf(BoundsOf(frame), size));
        if (const auto panel = UtilsBoss::QueryUtils<IMathPanelUtils>())
            panel->OnMathFrameReady(frame);
        return error;
    });
}

UIDRef MathMLUtils::CreateMathItemInFrame(const XoString& mathML, IDataBase* database, const UIDRef& frame)
{
    // Logged before the frame is tested, so calls that then fail are counted too.
    if (PagewellSessionDataManager::GetInstance().Get<bool>(kMathMLCreationLogKey))
        LogUsageEvent({"Creation", "MathML", "click", "vy-library", {{"event.value", mathML.GetUTF8String()}}});
    if (!frame)
        return kInvalidUIDRef;
    UIDRef item;
    const ErrorCode error = InSequence(kCreateName, [&] {
        // An error code other than kSuccess counts as true here, so the first failing step ends
        // the chain. The frame is not resized, and no default swatch is applied.
        if (SVGFacade()->CreateSVGPageItem(database, &item) || !item || AddSVGDataToItem(item, "", kBoundsWithoutSVG) ||
            PutIntoMathFrame(item, frame))
            return kFailure;
        MarkAsMath(item, mathML);
        return kSuccess;
    });
    return error == kSuccess ? item : kInvalidUIDRef;
}

ErrorCode MathMLUtils::RerenderMathItem(const XoString& mathML, const UIDRef& item)
{
    // An item that cannot take new SVG is turned away before the work of typesetting. Both that
    // and a typesetting error end here, with the item unchanged.
    const std::optional<SVGData> typeset = CanTakeNewSVG(item) ? RunMathJax(mathML) : std::nullopt;
    if (!typeset)
        return kFailure;
    return InSequence(kCreateName, [&] {
        if (const ErrorCode error = AddSVGDataToItem(item, typeset->svg, typeset->bounds))
            return error;
        const UIDRef frame = FrameOf(item);
        const UntransformedFrame untransformed(frame);
        // The new bounds keep the item's position and take the size of the new SVG. An item of 40
        // by 20 whose markup now typesets to 60 by 20 becomes 60 by 20 in the same place, and its
        // frame gets the same bounds.
        const XoRect bounds = WithSizeOf(BoundsOf(item), typeset->bounds);
        // The item goes before the frame. Once both have the same width, a comparison such as the
        // one in FollowFrame gives a factor of 1 and would not scale the expression a second time.
        ResizeQuietly(item, bounds);
        MarkAsMath(item, mathML);
        return ResizeQuietly(frame, bounds);
    });
}

void MathMLUtils::RefreshStoredSVG(const UIDRef& item)
{
    if (!IsMathItem(item))
        return;
    // MathML that cannot be typeset keeps the SVG that it had, and is no failure of the caller's.
    const GlobalErrorStatePreserver preserver;
    if (const std::optional<SVGData> typeset = RunMathJax(InterfacePtr<IMathMLMetadata>(item)->GetMathML())) {
        // Opened only once there is an SVG to store, so failed typesetting leaves no empty undo
        // sequence.
        const CmdUtils::AutoUndoSequencePtr sequence(item.GetDataBase());
        // Writes the SVG stream alone. Bounds and frame stay as they are, and so does the
        // metadata, whose change is what makes the observer call this method.
        InterfacePtr<IByteStreamData>(item, IID_ISVGSTREAMDATA)->SetData(typeset->svg);
    }
}

ErrorCode MathMLUtils::ReplaceItemSVG(const UIDRef& item, const std::string& svg, const XoRect& bounds)
{
    if (!CanTakeNewSVG(item))
        return kFailure;
    return InSequence({}, [&] {
        if (const ErrorCode error = AddSVGDataToItem(item, svg, bounds))
            return error;
        const UntransformedFrame untransformed(FrameOf(item));
        // The item is stretched or shrunk to the frame, whatever size the new SVG has. The MathML
        // in the metadata is not touched.
        return ResizeQuietly(item, BoundsOf(FrameOf(item)));
    });
}
