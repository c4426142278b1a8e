/*
 * Draws an item's proxy image, from the session's image cache if a fitting copy is there and
 * otherwise by decoding it in bands. Draw first settles the source layout, the place and the
 * colour conversion, because the cache key, the output layout and the matrix all depend on them.
 * Decoding can gather the bands into one buffer as it draws, and that buffer becomes the cached
 * copy for the next drawing. False goes back to the host only when the proxy could not serve.
 */
#include "components/pageitems/eps/display/ProxyDrawing.h"

#include "components/pageitems/eps/display/ItemDisplayState.h"
#include "enginebinding/CTDXPort.h"
#include "enginebinding/Platform.h"
#include "sdk/document/IGeometry.h"
#include "sdk/drawing/CFlattenerSafeImage.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/drawing/ExportServices.h"
#include "sdk/drawing/IDrawManager.h"
#include "sdk/drawing/IShape.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/images/IImageCache.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/session/ISession.h"
#include "sdk/session/Platform.h"
#include "sdk/support/ScopeExit.h"

namespace {

constexpr size_t kMaxBandBytes = 0x19000;
/// Has a port draw bands without blending their edges.
constexpr uint32_t kTDXPortBandedImage = 0x2000000;

constexpr std::pair<ImageColorKind, TDXColorFamily> kFamilies[] = {
    {ImageColorKind::kGray, TDXColorFamily::kGray},
    {ImageColorKind::kRGB, TDXColorFamily::kRGB},
    {ImageColorKind::kCMYK, TDXColorFamily::kCMYK},
    {ImageColorKind::kLab, TDXColorFamily::kLab},
};

/// The kind must be one of the table's, and so must the family.
TDXColorFamily FamilyOf(ImageColorKind kind)
{
    return std::find_if(kFamilies, std::end(kFamilies), [&](const auto& row) { return row.first == kind; })->second;
}

ImageColorKind KindOf(TDXColorFamily family)
{
    // The family's own value is the row index, so the rows of the table have to stay in the order
    // of TDXColorFamily.
    return kFamilies[static_cast<size_t>(family)].first;
}

int32_t BitsPerPixel(const RasterLayout& layout)
{
    return layout.channels * layout.bitsPerChannel;
}

size_t TenthOfMemory()
{
    return MemUtils::GetAvailPhysicalMem() / 10;
}

/// Tells a port of an image, and has it leave the image unsmoothed, until the end of the scope.
class [[nodiscard]] BandedImageScope {
public:
    // The image is announced to the port even if there is no engine port behind it; only the
    // change of options needs one.
    explicit BandedImageScope(IGraphicsPort* port) : fPort(port), fEngine(GetEnginePort(port))
    {
        fPort->BeginImage({});
        fOptions = fEngine ? fEngine.PortOptions(TDXOptionsAction::kGet) : 0;
        // The options change only where smoothing was on. The old value is kept whole, so the
        // destructor can put it back without knowing whether anything was changed.
        if (fOptions & kTDXPortSmoothImages)
            fEngine.PortOptions(TDXOptionsAction::kSet, (fOptions & ~kTDXPortSmoothImages) | kTDXPortBandedImage);
    }
    BandedImageScope(const BandedImageScope&) = delete;
    BandedImageScope& operator=(const BandedImageScope&) = delete;
    ~BandedImageScope()
    {
        if (fEngine)
            fEngine.PortOptions(TDXOptionsAction::kSet, fOptions);
        fPort->EndImage({});
    }

private:
    IGraphicsPort* fPort;
    CTDXPort fEngine;
    uint32_t fOptions;
};

} // namespace

ProxyDrawing::ProxyDrawing(const IXoUnknown* item, GraphicsData* data, int32_t flags)
    : fItem(item), fData(data), fFlags(flags), fPort(data->GetGraphicsPort()), fProxy(GetItemImage(GetUIDRef(item)))
{
}

bool ProxyDrawing::Draw()
{
    if (!fProxy)
        return false;
    const auto tagger = fData->IsSet(kTagStructureOption) ? UtilsBoss::QueryUtils<IStructureTagUtils>() : nullptr;
    if (tagger)
        tagger->BeginTag(fPort, GetUID(fItem), kImageStructureTag);
    // The tag is closed on each way out below, whether the proxy is drawn, interrupted or given
    // up.
    const ScopeExit endTag([&] {
        if (tagger)
            tagger->EndTag(fPort, GetUID(fItem), kImageStructureTag);
    });

    fSource = fProxy->GetLayout();
    Place();
    // Printers and ports without colour management leave the conversion empty. That also rules out
    // the cache and keeps the samples in their own colours.
    if (const PortSettings settings = fData->GetSettings(); settings.managesColor && !settings.isPrinter)
        fConversion = GetProxyColorConversion(fItem, fData);
    return DrawCached() || Decode();
}

void ProxyDrawing::Place()
{
    fBounds = InterfacePtr<IGeometry>(fItem)->GetBoundingBox();
    const std::optional<XoRect> box = FindDSCBoundingBox(fItem);
    // A rendered proxy was drawn over the item's own bounds, whatever the comments say.
    if (!box || fProxy->Get<ProxyOrigin>(ImageTag::kProxyOrigin) == ProxyOrigin::kRendered)
        return;
    // The shift is the gap below the box less the gap above it. For an item from 0 to 100 and a
    // box from 10 to 70 it is 30 - 10 = 20. It has to be worked out before the bounds are
    // replaced, or both gaps would be zero.
    fShift.Translate(0, (fBounds.bottom - box->bottom) - (box->top - fBounds.top));
    if (!box->IsEmpty())
        fBounds = *box;
}

/// A separation preview drops the proxy's opacity, so its copy is of no use to any other drawing.
bool ProxyDrawing::UsesCache() const
{
    // A true answer also promises that there is a conversion and a session cache, and CacheKey,
    // DrawCached and Cache rely on that.
    return fConversion && !fData->IsSet(kSeparationPreviewOption) && QuerySession<IImageCache>();
}

uint64_t ProxyDrawing::CacheKey() const
{
    return fSource.colorKind == ImageColorKind::kGray ? ProxyColorConversion::kPlainKey : fConversion->key;
}

/// Maps the pixels onto the proxy's place, and answers the flags to draw them with: a bitmap is a mask of black.
uint32_t ProxyDrawing::PrepareImage(const TDXIntRect& pixels, int32_t bitsPerPixel)
{
    // Pixel (0, 0) goes to the top left of the bounds and the last corner to the bottom right. 200
    // pixels across bounds that are 100 wide and start at 50 get a scale of 0.5, so that x = 200
    // lands on 150. The port's matrix and gray are changed for good, so callers save the graphics
    // state first.
    fPort->Concat(
        {fBounds.Width() / pixels.Width(), 0, 0, fBounds.Height() / pixels.Height(), fBounds.left, fBounds.top});
    if (bitsPerPixel != 1)
        return 0;
    fPort->SetGray(0);
    return kTDXImageIsMask;
}

bool ProxyDrawing::DrawCached()
{
    if (!UsesCache())
        return false;
    const InterfacePtr<ICachedImage> entry = QuerySession<IImageCache>()->QueryImage(GetUIDRef(fItem), CacheKey());
    const CTDXImage image(entry ? entry->GetImage() : nullptr);
    if (!image)
        return false;
    const AutoGSave saved(fPort);
    const uint32_t flags = PrepareImage(image.GetBounds(), image.GetBitsPerPixel());
    fPort->Image(image.Get(), fShift, flags);
    return true;
}

bool ProxyDrawing::Decode()
{
    // The time taken from here to the end of drawing is handed to the cache as the cost of making
    // the copy again.
    const int32_t start = Platform::GetSixtieths();
    const bool hasEmptyRows = fSource.width == 0 && CountComponents(fSource.colorKind) > 0;
    // A proxy of no width in a known colour kind counts as drawn, since there is nothing to show.
    // Any other unsound layout goes back to the host.
    if (!fSource.IsSound())
        return hasEmptyRows;
    // With no channel beyond its colours and more than one bit in each, the proxy has neither
    // opacity nor a mask, so it says nothing of coverage beyond its rectangle.
    const bool coversItsBox = fSource.channels == fSource.ColorChannels() && fSource.bitsPerChannel > 1;
    if (coversItsBox && fData->IsSet(kCoverageOnlyOption))
        return false;

    const CTDXColorSpace sourceSpace = FindSourceSpace();
    // The output takes the conversion's family only if the source space is known. Otherwise the
    // samples keep their own kind, and the stream is given no spaces.
    const RasterLayout layout = ChooseOutput(static_cast<bool>(sourceSpace));
    const InterfacePtr<IImageAttributes> output = CopyImageAttributes(fProxy);
    output->SetLayout(layout);
    const auto reader = CreateObject<IImageReader>(kImageReaderBoss);
    if (!reader || reader->Open(GetUIDRef(fItem), output) != kSuccess || !reader->GetStream())
        return false;
    if (sourceSpace)
        reader->GetStream()->SetColorSpaces(sourceSpace.Get(), fConversion->space.Get());

    // The whole image is collected only if it stays below a fifth of the available memory. With
    // 1000 MB free the limit is 200 MB. Above it the buffer is empty, and the proxy is drawn in
    // bands without being cached.
    const size_t total = layout.RowBytes() * size_t(layout.height);
    const CNEXSharedBuff whole =
        UsesCache() && total < 2 * TenthOfMemory() ? CNEXSharedBuff::NewBuffer(total) : CNEXSharedBuff();
    const Outcome outcome = DrawBands(*reader->GetStream(), layout, whole);
    // A proxy that cannot be read through switches the item to the plain display mode. Only a
    // complete drawing is cached, because an interrupted one leaves the buffer partly filled.
    if (outcome == Outcome::kFailed)
        StoreDisplayMode(fItem, kEPSDisplayPlain);
    else if (outcome == Outcome::kDrawn && whole)
        Cache(layout, whole, Platform::GetSixtieths() - start);
    // An interrupted drawing counts as handled, so the host does not start to draw the item in its
    // place.
    return outcome != Outcome::kFailed;
}

/// What the proxy's samples mean; empty when they are not to be converted, as plain gray never is.
CTDXColorSpace ProxyDrawing::FindSourceSpace() const
{
    // One-bit pixels are painted as a mask, so they have no colours to convert.
    if (!fConversion || BitsPerPixel(fSource.Plain()) == 1)
        return {};
    const TDXColorFamily family = FamilyOf(fSource.colorKind);
    if (const COKTProfile embedded = COKTProfile::MakeBufferProfile(fProxy->GetBytes(ImageTag::kProfile))) {
        // An embedded profile counts only if it describes the kind of samples that the proxy
        // holds. A CMYK profile in an RGB proxy is passed over, and the document's working space
        // is used.
        if (const auto profile = CTDXColorProfile::NewICCProfileV2(embedded); profile.GetColorSpaceFamily() == family)
            return CTDXColorSpace::NewCalColorSpace(profile);
    }
    const auto utils = UtilsBoss::QueryUtils<IColorSpaceUtils>();
    const bool hasWorkingSpace = utils && family != TDXColorFamily::kGray;
    return CTDXColorSpace(hasWorkingSpace ? utils->GetWorkingSpace(GetDataBase(fItem), family) : nullptr);
}

/// The reader expands indexed pixels, and brings every depth but that of a bitmap to 8 bits.
RasterLayout ProxyDrawing::ChooseOutput(bool converts) const
{
    RasterLayout output = fSource.Plain();
    if (converts)
        output.colorKind = KindOf(fConversion->family);
    if (fData->GetSettings().isPrinter || fData->IsSet(kSeparationPreviewOption))
        output.alpha = ImageAlphaKind::kNone;
    output.alphaFirst = output.HasAlpha();
    // The count comes last, as it depends on the colour kind and the alpha settled above. CMYK
    // with alpha gives 4 + 1 = 5 channels, which at 8 bits makes 40 bits to the pixel.
    output.channels = CountComponents(output.colorKind) + output.HasAlpha();
    return output;
}

ProxyDrawing::Outcome ProxyDrawing::DrawBands(IImageStream& rows, const RasterLayout& layout,
                                              const CNEXSharedBuff& whole)
{
    const size_t rowBytes = layout.RowBytes();
    // A band holds as many whole rows as fit into 102400 bytes, or into a tenth of memory if that
    // is less. Rows of 3000 bytes give 34 to a band. The clamp allows a single row that is larger
    // than the limit, and stops at the image's height.
    const auto bandRows =
        int32_t(std::clamp<size_t>(std::min(kMaxBandBytes, TenthOfMemory()) / rowBytes, 1, size_t(layout.height)));
    std::vector<uint8_t> band(rowBytes * size_t(bandRows), 0xFF);
    // The record points at the one band buffer, which is filled anew for each band; only the
    // bounds change in the loop.
    TDXPixelRecord record{{}, band.data(), rowBytes, FamilyOf(layout.colorKind), BitsPerPixel(layout)};

    const AutoGSave saved(fPort);
    // PrepareImage is given the size of the full image and not of a band, so one matrix serves all
    // the bands. The state saved above undoes it at the end.
    CFlattenerSafeImage image(fPort, fShift, PrepareImage({0, 0, layout.width, layout.height}, record.bitsPerPixel));
    const BandedImageScope banded(fPort);
    for (int32_t top = 0; top < layout.height; top += bandRows) {
        if (IsInterrupted())
            return Outcome::kInterrupted;
        // The last band may be shorter: 100 rows in bands of 34 are read as 34, 34 and 32.
        const int32_t count = std::min(bandRows, layout.height - top);
        if (!rows.ReadRows(top, count, band, rowBytes))
            return Outcome::kFailed;
        // Each band is copied to its own place in the full image, at its first row times the bytes
        // in a row.
        if (whole)
            std::copy_n(band.data(), rowBytes * size_t(count), whole.GetData().data() + rowBytes * size_t(top));
        // The bounds are counted in rows of the full image, which puts the band below those drawn
        // before it.
        record.bounds = {0, top, layout.width, top + count};
        image.Image(record);
    }
    image.End();
    return Outcome::kDrawn;
}

/// A conversion is always finished, since the next drawing gains by it.
bool ProxyDrawing::IsInterrupted() const
{
    IDrawManager* manager = fData->GetDrawManager();
    return !fConversion && !CShape::IsPatientUser(fFlags) && manager && manager->ShouldInterrupt();
}

void ProxyDrawing::Cache(const RasterLayout& layout, const CNEXSharedBuff& whole, int32_t cost) const
{
    // The image has the same layout as the bands that were drawn. It is labelled with the base
    // space of the output family, so the image itself does not record a profile.
    const CTDXImage image =
        CTDXImage::NewImage(CTDXColorSpace::NewBaseColorSpace(FamilyOf(layout.colorKind)),
                            {0, 0, layout.width, layout.height}, BitsPerPixel(layout), layout.RowBytes(), whole);
    const auto entry = CreateObject<ICachedImage>(kCachedImageBoss);
    if (!image || !entry)
        return;
    const int32_t resolution = fProxy->Get(ImageTag::kXResolution) / kImageResolutionUnit;
    entry->Initialize(CreateTDXImageAccessor(image.Get()), resolution, cost);
    QuerySession<IImageCache>()->Add(GetUIDRef(fItem), CacheKey(), entry);
}
