/*
 * Chooses which pages of a source document are placed and works out which one follows the page on
 * the place gun. A scoped object puts the choices into the session's options, which the import
 * reads, and its destructor puts back the former ones, so it must live as long as the import it is
 * meant for. Pages asked for are numbered from 1, while page indices in the options count from 0.
 */
#include "host/document/sources/PlacingPages.h"

#include "components/pageitems/eps/pagewell/IOpenDocCopy.h"
#include "host/core/BossTable.h"
#include "host/document/placing/Placing.h"
#include "host/document/sources/SourceDocuments.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/sources/IPlaceOptionsUtils.h"
#include "sdk/ui/CAlert.h"

#include <algorithm>

namespace {

UsedDocCopy UseSourceOf(const UIDRef& item, Vq::UIFlags uiFlags)
{
    return {UtilsBoss::QueryUtils<ILinkUtils>()->GetLinkedFile(item).value_or(PWFile()), uiFlags};
}

/// One range is kept as such; several become a list. Pages past the end are left out; when none is left, the first
/// page asked for stays, and the import refuses it.
void ChoosePages(IImportDocOptions* options, const std::vector<PageRange>& ranges, int32_t pageCount)
{
    // Pages 2-3 and 5-9 of a source with 6 give the list 1, 2, 4, 5 and the page index 1. At least
    // one range is needed, which the calling constructor makes sure of.
    VqVector<int32_t> list;
    for (const PageRange& range : ranges) {
        for (int32_t page = range.first; page <= std::min(range.last, pageCount); ++page)
            list.push_back(page - 1);
    }
    const bool isRange = ranges.size() == 1;
    options->SetPageIndex(list.empty() ? ranges.front().first - 1 : list.front());
    // The end is kept as asked, even past the last page; GetNextPageIndex cuts it to the page
    // count. Being a number from 1, it is also the index just after the last page.
    options->SetPageRange(isRange ? ranges.front().last : IImportDocOptions::kKeepRangeEnd, isRange);
    options->SetPageList(isRange ? VqVector<int32_t>() : list);
}

/// Only when some pages are placed: otherwise the refusal says it.
void WarnOfMissingPages(const PWFile& source, const std::vector<PageRange>& ranges, int32_t pageCount)
{
    const auto isPast = [&](const PageRange& range) { return range.last > pageCount; };
    const auto placesSome = [&](const PageRange& range) { return range.first <= pageCount; };
    // One range can meet both tests: 2-9 of 6 pages warns, 8-9 alone does not.
    if (std::any_of(ranges.begin(), ranges.end(), isPast) && std::any_of(ranges.begin(), ranges.end(), placesSome))
        CAlert::WarningAlert(
            Translated("kPastLastPageWarning", {source.GetFileName(), XoString::Plain(std::to_string(pageCount))}));
}

class PlaceOptionsUtils final : public CXoUnknown<IPlaceOptionsUtils> {
public:
    using CXoUnknown::CXoUnknown;

    UIDRef GetPlaceItem(IDataBase* database) const override
    {
        const auto gun = QueryDocument<IPlaceGun>(database);
        return gun && gun->IsLoaded() ? GraphicOf({database, gun->GetFirstItemUID()}) : UIDRef();
    }

    PlacingMode GetPlacingMode(IDataBase* database, IPlaceBehavior::PlaceFrom from, bool isDrag) const override
    {
        if (from == IPlaceBehavior::kFromCascade || !GetNextPageIndex(database))
            return kPlaceAsGraphic;
        return isDrag ? kPlaceAndReload : kCascade;
    }

    std::optional<int32_t> GetNextPageIndex(IDataBase* database) const override
    {
        const InterfacePtr<IImportDocOptions> options(GetPlaceItem(database));
        if (!options)
            return std::nullopt;
        const int32_t loaded = options->GetPageIndex();
        if (int32_t end = 0; options->GetPageRange(&end)) {
            end = std::min(end, UseSourceOf(GetUIDRef(options), Vq::kSuppressUI).GetPageCount());
            // For pages 2-4 of a longer source, end is 4: after index 1 comes 2, and after index 3
            // nothing, since 4 < 4 fails. The sum is made in 64 bits so that it cannot overflow.
            return int64_t(loaded) + 1 < end ? std::optional(loaded + 1) : std::nullopt;
        }
        const VqVector<int32_t>& pages = options->GetPageList();
        const auto found = std::find(pages.begin(), pages.end(), loaded);
        // The distance is 0 when the loaded page is not in the list and 1 when it is the last;
        // either way no page follows. In the list 1, 2, 4, 5 the page after 2 is 4.
        return pages.end() - found > 1 ? std::optional(found[1]) : std::nullopt;
    }
};

HOST_IMPLEMENTATION(PlaceOptionsUtils);

const BossTable kBosses{AddTo(kUtilsBoss, {{IID_IPLACEOPTIONSUTILS, Host("PlaceOptionsUtils")}})};

} // namespace

ScopedImportOptions::ScopedImportOptions(const PWFile& source, const PageChoice& choice, Vq::UIFlags uiFlags)
{
    const InterfacePtr<ICommand> change = NewSetImportDocOptionsCmd(fSession, fSession);
    const InterfacePtr<IImportDocOptions> options(change);
    options->SetCropMode(choice.crop.value_or(options->GetCropMode()));
    // The source is opened for its page count only when pages are asked for; a count of 0 leaves
    // the page options alone.
    if (const int32_t pageCount = choice.pages.empty() ? 0 : UsedDocCopy(source, uiFlags).GetPageCount()) {
        ChoosePages(options, choice.pages, pageCount);
        if (uiFlags != Vq::kSuppressUI)
            WarnOfMissingPages(source, choice.pages, pageCount);
    }
    CmdUtils::ProcessCommand(change);
}

ScopedImportOptions::ScopedImportOptions(const UIDRef& item)
    : fChoosesLayers(GetData<ILayerOptions>(item).mode == LayerOptions::kKeepChoices)
{
    CmdUtils::ProcessCommand(NewSetImportDocOptionsCmd(fSession, InterfacePtr<IImportDocOptions>(item)));
}

ScopedImportOptions::~ScopedImportOptions()
{
    // Stands before the restore, which must happen even when an import has failed, and keeps that
    // failure for the caller.
    const GlobalErrorStatePreserver evenAfterFailure;
    CmdUtils::ProcessCommand(fRestore);
    // The next import must not take these layer choices for the source's own.
    if (fChoosesLayers)
        CloseUnusedSources();
}

UIDList PlaceDocument(const PWFile& source, const UIDRef& page, const XoPoint& topLeft, Vq::UIFlags uiFlags)
{
    const ScopedSequence sequence("Place");
    UIDList graphics(page.GetDataBase());
    const URI uri = UtilsBoss::QueryUtils<IURIUtils>()->FileToURI(source).value_or(URI());
    if (UtilsBoss::QueryUtils<IPlaceGunUtils>()->ImportAndLoad({page.GetDataBase(), uri, uiFlags}) != kSuccess)
        return graphics;
    for (const UID frame : PlaceFromGun(page, {topLeft}))
        graphics.Append(GraphicOf(page.Sibling(frame)).GetUID());
    return graphics;
}

bool IsSourcePageGone(const UIDRef& item, Vq::UIFlags uiFlags)
{
    const UsedDocCopy source = UseSourceOf(item, uiFlags);
    // A source that cannot be had does not count as gone. With 3 pages, index 2 is still there and
    // index 3 is gone.
    return source.Get() && InterfacePtr<IImportDocOptions>(item)->GetPageIndex() >= source.GetPageCount();
}
