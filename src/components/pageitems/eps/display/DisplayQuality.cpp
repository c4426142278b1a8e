/*
 * Picks how much of an item's data a drawing needs: a placeholder, the proxy or everything.
 * ChooseDisplayQuality follows the draw options and lets a high-resolution request fall back to
 * the proxy when both the view and the item's scale allow it. ProxyIsGoodEnough is a separate test
 * for drawings that ask only for coverage. Nothing is kept between calls, so each answer depends
 * on the item, its proxy and the drawing's data alone.
 */
#include "components/pageitems/eps/display/DisplayQuality.h"

#include "sdk/document/IGeometry.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/drawing/ViewServices.h"
#include "sdk/images/IImageAttributes.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/session/ISession.h"

namespace {

constexpr XoReal kScreenResolution = 72;
/// At this scale and below, a proxy shows all that the screen can.
constexpr XoReal kReducedScale = 0.4;

/// The attributes of the item's proxy, if it is known where that came from.
InterfacePtr<IImageAttributes> QueryKnownProxy(const IXoUnknown* item)
{
    const InterfacePtr<IImageAttributes> proxy(GetItemImage(GetUIDRef(item)));
    return proxy && proxy->Get<ProxyOrigin>(ImageTag::kProxyOrigin) != ProxyOrigin::kUnknown ? proxy : nullptr;
}

// A drawing without a view is not reduced, while missing preferences count as consent. Overprint
// simulation rules the proxy out here as it does for the proxy level.
bool MayReduceGraphics(const GraphicsData* data)
{
    const auto preferences = QuerySessionPreferences<IDisplayPreferences>();
    return data->GetView() && !(preferences && preferences->NeverReducesGraphics()) &&
           data->GetSettings().resolution <= kScreenResolution + kRealTolerance && !ShowsOverprint(data->GetView());
}

bool IsSmallEnoughForProxy(const IXoUnknown* item, const GraphicsData* data)
{
    const XoMatrix& content = data->GetContentMatrix();
    // The content must itself be scaled down, and its scale on the pasteboard must be at most 0.4.
    // Content at 0.5 in an item scaled to 0.6 gives 0.3 and passes; in an unscaled item it stays
    // at 0.5 and fails.
    if (content.GetXScale() >= 1 - kRealTolerance ||
        (InnerToPasteboardMatrix(item) * content).GetXScale() > kReducedScale + kRealTolerance)
        return false;
    const InterfacePtr<IImageAttributes> proxy = QueryKnownProxy(item);
    return proxy && proxy->Get<ImageColorKind>(ImageTag::kColorKind) != ImageColorKind::kGray;
}

} // namespace

bool ShowsOverprint(const IView* view)
{
    const auto utils = UtilsBoss::QueryUtils<IOverprintPreviewUtils>();
    return utils && utils->IsPreviewing(view);
}

DisplayChoice ChooseDisplayQuality(const IXoUnknown* item, const GraphicsData* data, bool isRaster)
{
    const DrawOptionsSet& options = data->GetDrawOptions();
    switch (isRaster ? options.raster : options.vector) {
    case DisplayLevel::kGrayOut:
        return {};
    case DisplayLevel::kProxy:
        // A proxy knows nothing of overprinting.
        return {ShowsOverprint(data->GetView()) ? GraphicQuality::kFullResolution : GraphicQuality::kProxy};
    case DisplayLevel::kHighResolution:
        // MayReduceGraphics has already ruled out a null view, which the call to RefinesDrawing
        // relies on.
        if (MayReduceGraphics(data) && IsSmallEnoughForProxy(item, data))
            return {.quality = GraphicQuality::kProxy, .tellView = data->GetView()->RefinesDrawing()};
        return {GraphicQuality::kFullResolution};
    default:
        return {.quality = data->GetSettings().quality, .mayUseProxy = data->GetSettings().drawsPlaceholders};
    }
}

bool ProxyIsGoodEnough(const IXoUnknown* item, const GraphicsData* data)
{
    const InterfacePtr<IImageAttributes> proxy = data->IsSet(kCoverageOnlyOption) ? QueryKnownProxy(item) : nullptr;
    if (!proxy)
        return false;
    const RasterLayout layout = proxy->GetLayout();
    // A one-component proxy counts as coloured only when it has a colour map. A channel beyond
    // those of the colours makes the last test fail.
    const bool isColored = CountComponents(layout.colorKind) > 1 || !layout.colorMap.empty();
    return layout.bitsPerChannel >= 2 && isColored && layout.channels == layout.ColorChannels();
}
