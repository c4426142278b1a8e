/*
 * Makes an offscreen port sized for an item's bounds, and later paints its image back into the
 * item's port. CreateItemRasterPort sets up the scaling and keeps its inverse beside the port. The
 * caller draws into that port in the item's coordinates, and DrawItemRaster then uses the inverse
 * to lay the pixels over the same bounds.
 */
#include "components/pageitems/eps/display/ItemRaster.h"

#include "components/pageitems/eps/display/GraphicsGroupScope.h"
#include "sdk/document/IGeometry.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/session/ISession.h"
#include "sdk/session/Platform.h"

namespace {

constexpr XoReal kPointsPerInch = 72;
constexpr int32_t kBytesPerPixel = 4;
/// Smooth art, text and images, in the quality of an export.
constexpr uint32_t kRasterPortOptions = 0x12007;

XoReal PixelsPerPoint(const GraphicsData* data)
{
    const XoReal resolution = data->FindOption(kRasterResolutionOption).value_or(kPointsPerInch);
    const XoReal scale = data->FindOption(kRasterScaleOption).value_or(1);
    // Options of 144 to the inch and a scale of 2 give 4 pixels to the point. A resolution of
    // about zero or less leaves the scale alone to decide.
    return resolution <= kRealTolerance ? scale : resolution * scale / kPointsPerInch;
}

CTDXColorSpace GetRasterColorSpace(const IXoUnknown* item)
{
    const auto utils = UtilsBoss::QueryUtils<IRasterExportUtils>();
    const CTDXColorSpace space(utils ? utils->GetRasterColorSpace(GetUIDRef(item)) : nullptr);
    return space ? space : CTDXColorSpace::NewBaseColorSpace(TDXColorFamily::kRGB);
}

/// Empty for a size that is not positive, not finite or too large.
CTDXRasterPort NewRasterPort(const CTDXColorSpace& space, XoReal width, XoReal height)
{
    // Both comparisons are false for a value that is not a number, so it is refused along with
    // zero and infinity.
    const auto isCount = [](XoReal pixels) { return pixels >= 1 && pixels <= INT32_MAX; };
    if (!isCount(width) || !isCount(height) || width * height * kBytesPerPixel > XoReal(MemUtils::GetAvailContiguous()))
        return {};
    try {
        const TDXIntRect bounds{0, 0, int32_t(width), int32_t(height)};
        return CTDXRasterPort::NewImagePort(CTDXImage::NewAlloc(space, bounds, kBytesPerPixel * 8));
    } catch (const CNEXError&) {
        // The engine has limits of its own.
        return {};
    }
}

} // namespace

ItemRaster CreateItemRasterPort(const IXoUnknown* item, const GraphicsData* data, const XoRect& bounds, bool flip)
{
    const XoMatrix toPasteboard = InnerToPasteboardMatrix(item);
    // A mirrored item has a negative scale, and the pixel counts need its size only.
    const XoReal xScale = std::fabs(PixelsPerPoint(data) * toPasteboard.GetXScale());
    const XoReal yScale = std::fabs(PixelsPerPoint(data) * toPasteboard.GetYScale());
    const CTDXRasterPort port = NewRasterPort(GetRasterColorSpace(item), std::ceil(xScale * bounds.Width()),
                                              std::ceil(yScale * bounds.Height()));
    if (!port)
        return {};

    // The origin is the corner that lands on pixel (0, 0). With bounds from 10 to 110, a vertical
    // scale of 2 and `flip`, y = 110 goes to row 0 and y = 10 to row 200.
    const XoPoint origin{bounds.left, flip ? bounds.bottom : bounds.top};
    const XoReal verticalScale = flip ? -yScale : yScale;
    port.Erase();
    port.PortOptions(TDXOptionsAction::kAdd, kRasterPortOptions);
    port.Scale(float(xScale), float(verticalScale));
    port.Translate(float(-origin.x), float(-origin.y));
    // The divisions hold because a port exists only if both sides have at least one pixel, which a
    // scale of 0 cannot give.
    return {port, ToEngine(XoMatrix{1 / xScale, 0, 0, 1 / verticalScale, origin.x, origin.y})};
}

void DrawItemRaster(const IXoUnknown* item, IGraphicsPort* port, const ItemRaster& raster, const XoRect& bounds,
                    const XoMatrix& matrix)
{
    const CTDXImage image = raster.port.GetImage();
    if (!image)
        return;
    const AutoGSave saved(port);
    const GraphicsGroupScope group(port, "PW_Mervast_RasterImage", GetUIDRef(item));
    port->NewPath();
    port->RectPath(bounds);
    // The path is laid down before the matrix changes, since `bounds` is in the caller's user
    // space, while the paint's matrix leads from pixels into the raster's drawing space.
    port->Concat(matrix);
    port->SetPaint(CTDXPaint::NewImageServer(image, raster.inverse).Get());
    port->Fill();
}
