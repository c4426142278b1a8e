/*
 * Draws a page into an image in memory and writes that image as TIFF. Draw has to succeed first,
 * for it leaves the pixels that ExportImageToTIFF encodes and the resolution that it settled on.
 * Apart from that, the application gets a proxy resolution that starts at 72.
 */
#include "sdk/sources/SnapshotUtilsEx.h"

#include "host/core/BossTable.h"
#include "host/core/DataImplementations.h"
#include "host/graphics/RasterPort.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "host/images/EngineImages.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/drawing/GraphicsData.h"
#include "sdk/drawing/IDrawManager.h"
#include "sdk/streams/IXoStream.h"

#include <algorithm>

namespace {

constexpr XoReal kPointsPerInch = 72;
/// The picture of a very large page gets a lower resolution.
constexpr XoReal kLongestSide = 4096;

class ProxyResolution final : public TransientData<IProxyResolution> {
public:
    explicit ProxyResolution(IControllingUnknown* boss) : TransientData(boss) { fValue = kPointsPerInch; }
};

HOST_IMPLEMENTATION(ProxyResolution);

const BossTable kBosses{AddTo(kApplicationBoss, {{IID_IPROXYRESOLUTION, Host("ProxyResolution")}})};

} // namespace

struct SnapshotUtilsEx::Pixels {
    Ref<RasterPort> port;
};

SnapshotUtilsEx::SnapshotUtilsEx(const UIDRef& page, const XoRect& bounds, XoReal resolution, TDXColorFamily family,
                                 bool addAlpha)
    : fPage(page), fBounds(bounds), fResolution(resolution), fFamily(family), fAddsAlpha(addAlpha)
{
}

// Defaulted here because deleting the held Pixels needs its full definition.
SnapshotUtilsEx::~SnapshotUtilsEx() = default;

ErrorCode SnapshotUtilsEx::Draw(int32_t flags, const std::map<PortOption, XoReal>& options)
{
    const XoReal longest = std::max(fBounds.Width(), fBounds.Height());
    // The negated comparison also turns away a resolution that is not a number.
    if (fBounds.IsEmpty() || !std::isfinite(longest) || !(fResolution > 0))
        return kFailure;
    // The lower value stays in the member, so the TIFF states what was really drawn. A side of
    // 8192 points allows at most 4096 / 8192 * 72 = 36 pixels per inch.
    fResolution = std::min(fResolution, kLongestSide / longest * kPointsPerInch);
    const auto count = [this](XoReal points) {
        // Even a sliver gets one pixel.
        return std::max(1, int32_t(std::lround(points * fResolution / kPointsPerInch)));
    };
    const TDXIntRect pixels{0, 0, count(fBounds.Width()), count(fBounds.Height())};

    const auto raster = MakeRef<RasterPort>(
        Image::Allocate({.space = ColorSpace::Device(fFamily), .bounds = pixels, .alphaFirst = fAddsAlpha}));
    raster->Erase();
    // The bounds are mapped onto whole pixels, so a rounded count stretches the page slightly and
    // leaves no blank edge.
    raster->Concat(ToEngine(XoMatrix::Mapping(fBounds, {0, 0, XoReal(pixels.right), XoReal(pixels.bottom)})));
    const InterfacePtr<IGraphicsPort> port = NewGraphicsPort(*raster, DrawPreset::kHighQuality);
    for (const auto& [option, value] : options)
        InterfacePtr<IPortAttributes>(port)->SetOption(option, value);

    const auto manager = CreateObject<IDrawManager>(kDrawManagerBoss);
    GraphicsData data(port, {}, manager);
    // Drawing that breaks off leaves fPixels as it was, so a half-drawn picture is not exported.
    if (!manager->DrawPage(fPage, &data, flags))
        return kCancel;
    fPixels = std::make_unique<Pixels>(Pixels{raster});
    return kSuccess;
}

ErrorCode SnapshotUtilsEx::ExportImageToTIFF(IXoStream* stream) const
{
    if (!fPixels)
        return kFailure;
    std::vector<uint8_t> tiff = EncodeImageAsTIFF(fPixels->port->GetImage(), fResolution);
    const auto length = static_cast<int64_t>(tiff.size());
    // A short write counts as a failure, as does an encoder that gives no bytes.
    return length > 0 && stream->XferByte(tiff.data(), length) == length ? kSuccess : kFailure;
}
