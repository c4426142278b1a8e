/*
 * Places a list of pages by repeating what a user would do with the place gun. For each page the
 * session's options are saved, the file is loaded into the gun unless it is the first, the gun is
 * clicked at a point that moves on by a step, and the placed item is dropped from the gun. The
 * first error or a cancel ends the loop. After a full run the session's options point to the page
 * after the last one.
 */
#include "components/pageitems/eps/pagewell/IImportDocUtils.h"
#include "components/pageitems/eps/pagewell/PlaceItem.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/CancelledWork.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/ui/ProgressBar.h"

namespace {

// Added in the inner space of the parent's own parent, not on the pasteboard: from (100, 50) the
// third page lands at (120, 70) there, and a scaled or rotated space scales or turns the step.
constexpr XoPoint kCascadeStep{10, 10};

XoString Number(size_t number)
{
    return XoString::Plain(std::to_string(number));
}

/// Places the page in the gun and further pages of its file, each a little to the right of and below the last.
class CascadePlacePagewellDocCmd final : public Command {
public:
    using Command::Command;

private:
    void Do() override;
    bool IsNameRequired() const override { return false; }
    void SetUpTarget() override { SetTarget(GetParentRef().GetDataBase()); }

    UIDRef GetParentRef() const { return GetData<IUIDRefData>(this); }
    ErrorCode PlacePages(IImportDocOptions* loaded, UIDList& placed);
    ErrorCode PlaceOnePage(bool isFirst, const XoPoint& onPage, UIDList& placed);
};

void CascadePlacePagewellDocCmd::Do()
{
    IDataBase* database = GetParentRef().GetDataBase();
    if (!database)
        return;
    const InterfacePtr<IImportDocOptions> loaded = QueryCurrentPlaceOptions(database);
    if (!loaded || GetData<IPointListData>(this).empty())
        return ErrorUtils::XoSetGlobalErrorCode(kFailure);

    ScopedSequence sequence("Cascade Place Pagewell Document");
    UIDList placed(database);
    const ErrorCode error = PlacePages(loaded, placed);
    if (error == kSuccess)
        fItemList = placed;
    else
        ErrorUtils::SetFirstError(error);
    KeepWorkIfCancelled(sequence);
}

ErrorCode CascadePlacePagewellDocCmd::PlacePages(IImportDocOptions* loaded, UIDList& placed)
{
    const VqVector<int32_t> chosen = loaded->GetPageList();
    // Read before the loop, which turns the range off in `loaded`; the last save needs the earlier
    // setting.
    const bool usedRange = loaded->GetPageRange();
    const LayerOptions layers = GetData<ILayerOptions>(loaded);
    const VqVector<int32_t> pages = GetData<IIntListData>(this);
    // With no pages given the loop does not run, and only the options move on: page index 4
    // becomes 5.
    const int32_t lastPage = pages.empty() ? loaded->GetPageIndex() : pages.back();

    TaskProgressBar progress("Placing Pagewell Document", static_cast<int32_t>(pages.size()));
    const XoMatrix toPage = InnerToPasteboardMatrix(GetParent(GetParentRef()));
    // `front` relies on `Do` having refused an empty point list.
    XoPoint point = toPage.Inverse().Transform(GetData<IPointListData>(this).front());
    for (size_t index = 0; index < pages.size(); ++index, point = point + kCascadeStep) {
        // Comes before the import, which takes its page from the session's options. The range is
        // off, so that this one index counts.
        if (const ErrorCode error = ImportDocUtilities()->SaveImportPreferences(pages[index], chosen, false, layers))
            return error;
        if (index == 0)
            loaded->SetPageRange(IImportDocOptions::kKeepRangeEnd, false);
        if (const ErrorCode error = PlaceOnePage(index == 0, toPage.Transform(point), placed))
            return error;
        progress.DoTask(Translated("Placing Page ^1 of ^2", {Number(index + 1), Number(pages.size())}));
        if (progress.WasCancelled())
            return kCancel;
    }
    // Pages 2, 3 and 4 leave index 5 for the next placing. The test keeps the sum from overflowing
    // at the largest index.
    const int32_t nextPage = lastPage < INT32_MAX ? lastPage + 1 : lastPage;
    return ImportDocUtilities()->SaveImportPreferences(nextPage, chosen, usedRange, LayerOptions());
}

/// The first page is in the gun already; each further one is imported as the session's options say.
ErrorCode CascadePlacePagewellDocCmd::PlaceOnePage(bool isFirst, const XoPoint& onPage, UIDList& placed)
{
    IDataBase* database = placed.GetDataBase();
    const auto gunUtils = UtilsBoss::QueryUtils<IPlaceGunUtils>();
    if (const ErrorCode error = isFirst ? kSuccess : gunUtils->ImportAndLoad(GetData<IImportFileCmdData>(this)))
        return error;

    const InterfacePtr<IPlaceBehavior> behavior(database, QueryDocument<IPlaceGun>(database)->GetFirstItemUID());
    // Both corners are the same point, which makes the gesture a click without a dragged frame.
    const IPlaceBehavior::Gesture click{GetParentRef(), {onPage, onPage}, IPlaceBehavior::kFromCascade};
    const UID item = behavior ? behavior->ProcessPlace(click, nullptr).First() : kInvalidUID;
    if (!item)
        return ErrorUtils::SetFirstError(kFailure);
    placed.Append(item);
    // Empties the first place in the gun, so that the next round finds its own page there and not
    // this one.
    return gunUtils->DropFirstItem(database);
}

} // namespace

REGISTER_IMPLEMENTATION(CascadePlacePagewellDocCmd, kCascadePlacePagewellDocCmdImpl);
