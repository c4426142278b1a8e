/*
 * Places pages from the place gun in one of three ways, chosen by the placing mode: as an ordinary
 * graphic through the base class, as a cascade of several pages in one command, or one page at a
 * time with the gun reloaded for the next. The session's import options connect the steps, since
 * the next page index is written there before the gun is loaded again. Inside the class an absent
 * list means that placing must stop, while an empty list means only that nothing was placed. On a
 * stop the gun is emptied and the session's layer options go back to their defaults.
 */
#include "components/pageitems/eps/pagewell/IImportDocUtils.h"
#include "components/pageitems/eps/pagewell/IOpenDocCopy.h"
#include "components/pageitems/eps/pagewell/PlaceItem.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/sources/OptionalServices.h"

#include <algorithm>

namespace {

constexpr const char* kCloudScheme = "KelvoCloudURI";

/// Nothing when the gun holds no page; an empty file for a cloud document.
std::optional<PWFile> GetPlaceSourceFile(IDataBase* database)
{
    const InterfacePtr<IImportDocOptions> options = QueryCurrentPlaceOptions(database);
    if (!options)
        return std::nullopt;
    // A cloud document yields an empty file inside a filled optional, so callers can tell it from
    // a gun without a page, which yields nothing.
    return QueryCloudPlacing() ? PWFile() : UtilsBoss::QueryUtils<ILinkUtils>()->GetLinkedFile(GetUIDRef(options));
}

URI GetSourceURI(const PWFile& file)
{
    const InterfacePtr<ICloudPlacingPrefs> cloud = QueryCloudPlacing();
    // The cloud address needs both the placing preferences and the cloud utilities. Otherwise the
    // file is converted, and one that cannot be converted gives an empty URI.
    if (cloud && GetData<ICloudUtils>(UtilsBoss::QueryUtils<ICloudUtils>()))
        return {kCloudScheme, cloud->GetCloudID()};
    return UtilsBoss::QueryUtils<IURIUtils>()->FileToURI(file).value_or(URI());
}

int32_t CountSourcePages(const IImportDocOptions* options)
{
    // A source that the options already hold is counted directly. Otherwise a hidden copy is
    // opened without any UI, just for this count.
    if (const InterfacePtr<IPageList> pages{options->GetSourceDocument()})
        return pages->GetPageCount();
    return UsedDocCopy(GetPlaceSourceFile(GetDataBase(options)).value_or(PWFile()), Vq::kSuppressUI).GetPageCount();
}

/// The loaded page and the chosen pages that follow it.
VqVector<int32_t> BuildPagesToPlace(IDataBase* database)
{
    const InterfacePtr<IImportDocOptions> options = QueryCurrentPlaceOptions(database);
    if (!options)
        return {};
    int32_t end = 0;
    const int32_t count = CountSourcePages(options);
    VqVector<int32_t> pages;
    // False means that the user chose single pages rather than a range, in which case the end is
    // not used.
    if (!options->GetPageRange(&end)) {
        // Pages past the end of the source are left out.
        const VqVector<int32_t>& chosen = options->GetPageList();
        // Keeps the chosen order from the loaded page on. With pages 1, 4, 6, 9 chosen, page 4
        // loaded and 8 pages in the source, the result is 4, 6. If the loaded page is not among
        // those chosen, the result is empty.
        std::copy_if(std::find(chosen.begin(), chosen.end(), options->GetPageIndex()), chosen.end(),
                     std::back_inserter(pages), [count](int32_t page) { return page < count; });
        return pages;
    }
    // The end is exclusive and cut to the source's length, and a negative start counts as 0. Start
    // 2, end 10 and 5 pages give 2, 3, 4.
    end = std::min(end, count);
    for (int32_t page = std::max(options->GetPageIndex(), 0); page < end; ++page)
        pages.push_back(page);
    return pages;
}

ErrorCode RunCascadePlaceCmd(const VqVector<int32_t>& pages, const IPlaceBehavior::Gesture& gesture, UIDList& placed)
{
    IDataBase* database = gesture.parent.GetDataBase();
    const std::optional<PWFile> file = GetPlaceSourceFile(database);
    if (!file)
        return kFailure;
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kCascadePlacePagewellDocCmdBoss);
    SetData<IImportFileCmdData>(command, {database, GetSourceURI(*file), Vq::kMinimalUI});
    SetData<IPointListData>(command, gesture.points);
    SetData<IIntListData>(command, pages);
    SetData<IUIDRefData>(command, gesture.parent);
    const ErrorCode error = CmdUtils::ProcessCommand(command);
    // The caller's list is changed only on success.
    if (error == kSuccess)
        placed = command->GetItemList();
    return error;
}

void AdvanceSessionPageIndex(IDataBase* database)
{
    const InterfacePtr<IImportDocOptions> current = QueryCurrentPlaceOptions(database);
    if (!current)
        return;
    const int32_t next = UtilsBoss::QueryUtils<IPlaceOptionsUtils>()->GetNextPageIndex(database).value_or(1);
    // The command starts from the options of the loaded page, so everything but the page index
    // passes to the session unchanged.
    const auto command = NewSetImportDocOptionsCmd(QuerySessionPreferences<IImportDocOptions>(), current);
    InterfacePtr<IImportDocOptions>(command)->SetPageIndex(next);
    CmdUtils::ProcessCommand(command);
}

// The next three tidy up. Their own failures are not reported, and an error from before them stays set.

void ResetSessionLayerOptions()
{
    const GlobalErrorStatePreserver preserver;
    ImportDocUtilities()->SaveImportPreferences(0, {}, false, LayerOptions());
}

ErrorCode ReloadPlaceGun(IDataBase* database, const PWFile& file)
{
    const GlobalErrorStatePreserver preserver;
    const ScopedSequence sequence("Place");
    const auto gun = UtilsBoss::QueryUtils<IPlaceGunUtils>();
    // The used item has to leave the gun before the source is loaded again. The request names only
    // the source; the page index was put in the session options earlier, by
    // AdvanceSessionPageIndex.
    const ErrorCode error = gun->DropFirstItem(database);
    return error != kSuccess ? error : gun->ImportAndLoad({database, GetSourceURI(file), Vq::kMinimalUI});
}

void AbortPlace(IDataBase* database)
{
    const GlobalErrorStatePreserver preserver;
    // Groups the emptying of the gun and the reset of the options into one sequence.
    const ScopedSequence sequence;
    UtilsBoss::QueryUtils<IPlaceGunUtils>()->AbortAll(database);
    ResetSessionLayerOptions();
}

/// Places one page of a document, or several.
class PagewellDocPlaceBehavior final : public CGraphicPlaceBehavior {
public:
    using CGraphicPlaceBehavior::CGraphicPlaceBehavior;

    UIDList ProcessPlace(const Gesture& gesture, AfterPlace* afterPlace) override;

private:
    /// Each answers nothing when placing is to stop.
    static std::optional<UIDList> PlacePagesIntoTarget(const Gesture& gesture);
    std::optional<UIDList> PlaceCurrentPageAndReload(const Gesture& gesture);
};

UIDList PagewellDocPlaceBehavior::ProcessPlace(const Gesture& gesture, AfterPlace* afterPlace)
{
    IDataBase* database = gesture.parent.GetDataBase();
    const auto utils = UtilsBoss::QueryUtils<IPlaceOptionsUtils>();
    // Without the options utilities every placing is treated as that of a plain graphic.
    const IPlaceOptionsUtils::PlacingMode mode =
        utils ? utils->GetPlacingMode(database, gesture.from, gesture.IsDrag()) : IPlaceOptionsUtils::kPlaceAsGraphic;
    // Here the base class decides what happens to the gun; in the other modes that is settled at
    // the end of this method.
    if (mode == IPlaceOptionsUtils::kPlaceAsGraphic) {
        const UIDList placed = CGraphicPlaceBehavior::ProcessPlace(gesture, afterPlace);
        ResetSessionLayerOptions();
        return placed;
    }

    const bool cascades = mode == IPlaceOptionsUtils::kCascade;
    const std::optional<UIDList> placed = cascades ? PlacePagesIntoTarget(gesture) : PlaceCurrentPageAndReload(gesture);
    // The layer options are reset after a cascade and on an abort. After a single page they stay,
    // because the gun goes on with the same source.
    if (!placed)
        AbortPlace(database);
    else if (cascades)
        ResetSessionLayerOptions();
    if (afterPlace)
        *afterPlace = placed ? kKeepPlaceGun : kStopPlacing;
    // Callers get an empty list of this database rather than nothing when placing was stopped.
    return placed.value_or(UIDList(database));
}

std::optional<UIDList> PagewellDocPlaceBehavior::PlacePagesIntoTarget(const Gesture& gesture)
{
    const VqVector<int32_t> pages = BuildPagesToPlace(gesture.parent.GetDataBase());
    UIDList placed;
    // No pages to place, for instance when all the chosen ones lie past the end of the source, is
    // handled like a failed command and stops the placing.
    if (pages.empty() || RunCascadePlaceCmd(pages, gesture, placed) != kSuccess)
        return std::nullopt;
    return placed;
}

std::optional<UIDList> PagewellDocPlaceBehavior::PlaceCurrentPageAndReload(const Gesture& gesture)
{
    IDataBase* database = gesture.parent.GetDataBase();
    ScopedSequence sequence("Place");
    // The next index and the file are both taken from the options of the loaded page, so this must
    // happen before that page is placed.
    AdvanceSessionPageIndex(database);
    const std::optional<PWFile> file = GetPlaceSourceFile(database);
    if (!file)
        return std::nullopt;
    // The base class gets no afterPlace, as the fate of the gun is decided here and not by it.
    const UIDList placed = CGraphicPlaceBehavior::ProcessPlace(gesture, nullptr);
    // Ended before the reload, which opens a sequence of its own, so that placing and reloading
    // stay separate.
    sequence.End();

    // If nothing was placed, the gun is not reloaded and an empty list is returned, which keeps
    // the gun. Only a failed reload stops the placing.
    if (!placed.IsEmpty() && ReloadPlaceGun(database, *file) != kSuccess)
        return std::nullopt;
    return placed;
}

} // namespace

REGISTER_IMPLEMENTATION(PagewellDocPlaceBehavior, kPagewellDocPlaceBehaviorImpl);
