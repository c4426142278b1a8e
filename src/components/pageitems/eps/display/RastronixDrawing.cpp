/*
 * Draws the image of an EPS from a raster in the image cache. Draw picks a size for the port,
 * checks its bytes against a budget, has QueryRaster find or resample a raster, and places that on
 * the port, clipped to the item's path. A size over the budget goes to the base class's drawing
 * where a proxy will do, and otherwise gives false before anything is drawn. The drawing object
 * serves a single call and holds references to its arguments.
 */
#include "components/pageitems/eps/display/RastronixDrawing.h"

#include "components/pageitems/eps/display/AutoClipToItemPath.h"
#include "components/pageitems/eps/display/EPSListDrawing.h"
#include "components/pageitems/eps/display/RasterResolution.h"
#include "enginebinding/CTDXGraphic.h"
#include "enginebinding/Platform.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/images/IImageCache.h"
#include "sdk/session/ISession.h"

namespace {

constexpr IImageCache::Kind kNormalRaster = kEPSItemPrefix;
constexpr IImageCache::Kind kReducedQualityRaster = kEPSItemPrefix + 1;
/// The value of `kImageReductionOption` that allows the latter.
constexpr int32_t kAllowsReducedQuality = 2;
/// A screen is not given a cached raster that is finer than it needs by more than this.
constexpr int32_t kMostSurplusResolution = 36;
constexpr XoReal kBoxGray = 0.5;

XoRect ToRect(const TDXIntRect& bounds)
{
    return {XoReal(bounds.left), XoReal(bounds.top), XoReal(bounds.right), XoReal(bounds.bottom)};
}

/// The raster as a graphic, which is recorded once and kept with it.
CTDXGraphic GetRasterGraphic(ICachedImage* raster)
{
    const InterfacePtr<ICachedImageGroup> kept(raster);
    if (!kept->GetGroup()) {
        const auto recorder = CreateObject<IGraphicRecorder>(kRecordingPortBoss);
        recorder->StartRecording();
        InterfacePtr<IGraphicsPort>(recorder)->Image(raster->GetImage(), {});
        kept->SetGroup(CTDXGraphic(recorder->NewGraphic(), kAdopt).Get());
    }
    return CTDXGraphic(kept->GetGroup());
}

// The group takes the port's matrix as it stands, so the caller must have concatenated the
// raster's placement first.
void DrawRasterAsGroup(IGraphicsPort* port, ICachedImage* raster)
{
    const InterfacePtr<IPortState> state(port);
    const auto placed = CTDXGraphicGroup::NewGraphicGroup(ToEngine(state->GetMatrix()));
    placed.AddGraphic(GetRasterGraphic(raster), state->GetFlags());
    InterfacePtr<IGraphicRecorder>(port)->DrawGraphic(placed.Get(), {}, state->GetFlags());
}

class RastronixDrawing {
public:
    RastronixDrawing(DLShape& shape, GraphicsData* data, const EditorImage& image)
        : fShape(shape), fData(data), fPort(data->GetGraphicsPort()), fItem(GetUIDRef(&shape)),
          fImage(image), fExtent{image.Get().GetBounds(), XoReal(image.GetResolution())}
    {
    }

    bool Draw(int32_t flags)
    {
        // A coverage-only drawing needs neither a size nor the cache, so it succeeds even when
        // both are lacking.
        if (fData->IsSet(kCoverageOnlyOption)) {
            DrawGrayBox();
            return true;
        }
        const std::optional<RasterSize> size = ChooseSize();
        if (!size || !fCache)
            return false;
        // The qualified DrawShape below calls DLShape's own version even if the shape overrides
        // it.
        if (FitsBudget(*size))
            DrawRaster(QueryRaster(*size));
        else if (MayUseProxy())
            fShape.DLShape::DrawShape(fData, flags);
        else
            return false;
        return true;
    }

private:
    bool IsRetained() const { return fData->IsSet(kRetainedDrawingOption); }

    // Holds for print and export, and for a screen whose settings name a sampling resolution other
    // than 0. It rules out the proxy and can double the budget.
    bool WantsHighResolution() const
    {
        return !IsForScreen(fData) || !NearlyEqual(fData->GetSettings().samplingResolution, 0);
    }

    bool MayUseProxy() const
    {
        return !WantsHighResolution() && !fData->IsSet(kRequireFullImageOption) && !IsRetained();
    }

    /// Whether the raster is made to measure for the port, and not for whoever gets the drawing later.
    bool FollowsPort() const
    {
        const bool reducesQuality =
            WantsHighResolution() && fData->GetSettings().sampling == ImageSampling::kReducedQuality;
        return !fData->IsExporting() && !reducesQuality;
    }

    std::optional<RasterSize> ChooseSize() const
    {
        if (fExtent.resolution < 1)
            return std::nullopt;
        // At never exceeds the image's own resolution: an image of 300 gives 288 here, one of 72
        // stays at 72.
        if (IsRetained())
            return fExtent.At(kFinestScreenResolution);
        if (FollowsPort() && !CTDXFlatteningPort(GetEnginePort(fPort)))
            return ChooseRasterResolution(&fShape, fData, fExtent);
        return fExtent.At(fExtent.resolution);
    }

    bool FitsBudget(const RasterSize& size) const
    {
        // The budget doubles only for a reduced raster at high resolution. Bytes are counted as
        // reals, since 40000 by 40000 pixels of 4 bytes make 6,400,000,000, past the INT32_MAX
        // that caps even a larger budget.
        const XoReal budget = GetRasterBudget() * (WantsHighResolution() && size.IsReduced() ? 2 : 1);
        return size.CountBytes(fImage.Get().GetBitsPerPixel() / 8) <= std::min(budget, XoReal(INT32_MAX));
    }

    InterfacePtr<ICachedImage> QueryRaster(const RasterSize& size) const
    {
        const int32_t wanted = RoundedResolution(size);
        const bool isReducedQuality =
            fData->GetOption(kImageReductionOption) == kAllowsReducedQuality && size.IsReduced();
        const IImageCache::Kind kind = isReducedQuality ? kReducedQualityRaster : kNormalRaster;
        if (const InterfacePtr<ICachedImage> cached = QueryCached(kind, wanted)) {
            // With 100 wanted, a cached raster of 136 is used as it is, while one of 137 is
            // resampled to 100 from its own pixels rather than the image's. The result is stored
            // as a normal raster whichever kind was found.
            const bool isTooFine = FollowsPort() && cached->GetResolution() - wanted > kMostSurplusResolution;
            return isTooFine ? RenderRaster(CTDXImage(cached->GetImage()), size, kNormalRaster) : cached;
        }
        // A reduced-quality raster replaces a normal one of about the same resolution: with 150
        // wanted, a normal one found at 165 is removed and one at 170 stays. A normal request that
        // follows the port instead accepts a reduced-quality raster that is fine enough.
        if (isReducedQuality)
            RemoveNormalRasterNear(wanted);
        else if (const auto reduced = FollowsPort() ? QueryCached(kReducedQualityRaster, wanted) : nullptr)
            return reduced;
        return RenderRaster(fImage.Get(), size, kind);
    }

    // Lookup and storage must round alike: 143.6 is stored and sought as 144, whereas truncating
    // it on storing would make the cached raster look too coarse.
    static int32_t RoundedResolution(const RasterSize& size) { return int32_t(std::round(size.resolution)); }

    /// The coarsest cached raster that is fine enough, or null.
    InterfacePtr<ICachedImage> QueryCached(IImageCache::Kind kind, int32_t wanted) const
    {
        const InterfacePtr<ICachedImage> cached = fCache->QueryImage(fItem, kind, wanted);
        return cached && cached->GetResolution() >= wanted ? cached : nullptr;
    }

    void RemoveNormalRasterNear(int32_t wanted) const
    {
        const std::optional<int32_t> found = fCache->FindResolution(fItem, kNormalRaster, wanted);
        if (found && std::abs(*found - wanted) <= kResolutionSlack)
            fCache->Remove(fItem, kNormalRaster, *found);
    }

    /// Makes a raster, in the colour space of the file's image or of a finer raster, and adds it to the cache.
    InterfacePtr<ICachedImage> RenderRaster(const CTDXImage& source, const RasterSize& size,
                                            IImageCache::Kind kind) const
    {
        const int32_t start = Platform::GetSixtieths();
        const CTDXImage pixels = source.Resample(size.width, size.height);
        const auto raster = CreateObject<ICachedImage>(kCachedImageBoss);
        raster->Initialize(CreateTDXImageAccessor(pixels.Get()), RoundedResolution(size),
                           Platform::GetSixtieths() - start);
        fCache->Add(fItem, kind, raster);
        return raster;
    }

    void DrawRaster(ICachedImage* raster) const
    {
        const XoRect rasterBounds = ToRect(CTDXImage(raster->GetImage()).GetBounds());
        const ItemColorScope colors(fItem);
        // Saved before the clip and the matrix change. Scopes end in reverse order, so the port is
        // restored after the clip and graphic scopes have ended.
        const AutoGSave saved(fPort);
        const AutoClipToItemPath clip(fPort, &fShape, false);
        const PlacedGraphicScope graphic(fPort, fItem);
        fImage.EnterPixelSpace(fPort);
        // Pixel space is that of the full image, so a raster 500 pixels wide for an image 1000
        // wide is stretched by 2 to cover the same bounds.
        fPort->Concat(XoMatrix::Mapping(rasterBounds, ToRect(fExtent.bounds)));
        if (TakesWholeGraphics(fData))
            DrawRasterAsGroup(fPort, raster);
        else
            fPort->Image(raster->GetImage(), {});
    }

    void DrawGrayBox() const
    {
        const AutoGSave saved(fPort);
        const AutoClipToItemPath clip(fPort, &fShape, false);
        fImage.EnterPixelSpace(fPort);
        fPort->SetGray(kBoxGray);
        fPort->NewPath();
        fPort->RectPath(ToRect(fExtent.bounds));
        fPort->Fill();
    }

    DLShape& fShape;
    GraphicsData* fData;
    IGraphicsPort* fPort;
    UIDRef fItem;
    const EditorImage& fImage;
    ImageExtent fExtent;
    // Can be null; Draw checks this before QueryRaster uses it.
    InterfacePtr<IImageCache> fCache = QuerySession<IImageCache>();
};

} // namespace

bool DrawRastronixImage(DLShape& shape, GraphicsData* data, int32_t flags, const EditorImage& image)
{
    return RastronixDrawing(shape, data, image).Draw(flags);
}
