// The stage of an import that finds out which inks and effects the page uses.
#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "components/pageitems/eps/pagewell/IImportDocUtils.h"
#include "components/pageitems/eps/pagewell/PageImport.h"
#include "enginebinding/CTDXColorSpace.h"
#include "enginebinding/CTDXDisplayList.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/sources/OptionalServices.h"
#include "sdk/sources/PlacedContent.h"
#include "sdk/swatches/IInkResources.h"

namespace {

// Passed to RenderPageIntoCache as the resolution of the analysis rendering.
constexpr int32_t kAnalysisResolution = 200;

/// Empty unless the item keeps the source's own profile for the colours that the source blends in.
CTDXColorSpace FindBlendingSpace(const PageImport& import)
{
    // The preference is read from the source's workspace, not the target's, because it is the
    // source that decides whether its page blends in RGB or CMYK.
    const bool blendsInRGB = GetData<IBlendingSpacePrefs>(import.source->GetDocWorkSpace()) == kRGBSpace;
    const TDXColorFamily family = blendsInRGB ? TDXColorFamily::kRGB : TDXColorFamily::kCMYK;
    const InterfacePtr<IItemColorSettings> settings(import.item);
    // An item without colour settings, or with a profile source other than embedded, gets an empty
    // space. AnalysePageContent stores that too, so a space left by an earlier import does not
    // linger.
    if (!settings || settings->GetProfileSource(family) != ProfileSource::kEmbedded)
        return {};
    const auto spaces = UtilsBoss::QueryUtils<IColorSpaceUtils>();
    return CTDXColorSpace::NewCalColorSpace(
        CTDXColorProfile(spaces->GetWorkingProfile(import.page.GetDataBase(), family)));
}

ErrorCode Render(const PageImport& import, IEPSDisplayInfo* cache)
{
    // The build variant is the inverse of the retained policy: retained drawing gives false.
    // RecordPage reads it back to choose its recorder, so it has to be set before the page is
    // rendered.
    cache->SetBuildVariant(!GetData<IRetainedDrawingPolicy>(UtilsBoss::QueryUtils<IRetainedDrawingPolicy>()));
    const ScopedDrawingMode mode(DrawingMode::kImporting);
    return ImportDocUtilities()->RenderPageIntoCache(import.page, cache, kAnalysisResolution);
}

int32_t PlateMask(const CTDXPagewellResourcePort& resources)
{
    // Bit n of the mask stands for plate n, so plates {true, false, false, true} give 1 | 8 = 9.
    // When the port has no answer about plates the mask is 0.
    const std::array<bool, 4> plates = resources.MarksCMYKPlates().value_or(std::array<bool, 4>{});
    int32_t mask = 0;
    for (size_t plate = 0; plate < plates.size(); ++plate)
        mask |= plates[plate] << plate;
    return mask;
}

/// The flags are only ever set: what an earlier import found stays.
void StoreContent(const PageImport& import, const CTDXPagewellResourcePort& resources)
{
    // The stored content is read first and written back whole, so fields that are not touched here
    // keep their values.
    PlacedContent content = GetData<IPlacedContent>(import.item);
    content.pageIndex = import.pageIndex;
    content.hasOverprint |= resources.HasOverPrint();
    content.hasGradient |= resources.HasGradient();
    content.hasGradientMesh |= resources.HasGradientMesh();
    // Unlike the flags around it, the mask is replaced, so a plate that only an earlier import
    // marked is dropped.
    content.processPlates = PlateMask(resources);
    content.hasTransparency |= resources.HasTransparency();
    content.hasNonInkPreservingBlendModes |= resources.HasNonInkPreservingBlendModes();
    SetData<IPlacedContent>(import.item, content);
}

void AddSpotColors(const UIDRef& item, const CTDXPagewellResourcePort& resources)
{
    // The loop ends at the first index that has no spot colour, so no count is needed.
    for (size_t index = 0; const std::optional<SpotColor> spot = resources.GetNthSpotColor(index); ++index)
        CmdUtils::ProcessCommand<IPlacedSpotCmdData>(kAddPlacedSpotCmdBoss, item, {*spot, true});
    UtilsBoss::QueryUtils<IInkUsageUtils>()->ItemWasImported(item);
}

} // namespace

void AnalysePageContent(const PageImport& import)
{
    const InterfacePtr<IEPSDisplayInfo> cache(import.item);
    SetData<IBlendingSpace>(import.item, FindBlendingSpace(import).Get());
    // From here on the item already has its blending space, whether or not the rendering succeeds.
    if (Render(import, cache) != kSuccess)
        return;
    // Success does not promise a rendering. RecordPage, for one, also answers kSuccess when it
    // could not record or store the list, and then the cache has no port to play.
    const CTDXDisplayListPort rendering(cache->GetDisplayListPort());
    if (!rendering)
        return;

    // The recorded list is played into a port that gathers inks and effects. Both calls below only
    // query that port, so they must come after the playing.
    const auto resources = PWResourcePortManipulator::CreateResourcePort();
    rendering.PlayDisplayList(CTDXPort(resources->GetPort()));
    StoreContent(import, *resources);
    AddSpotColors(import.item, *resources);
}
