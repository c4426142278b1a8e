/*
 * Draws a page into a port or into a pixel buffer. RenderPage checks the size, makes a white
 * buffer, lays a raster port over it and scales it from points to pixels; DrawPage then wraps that
 * port in a host port with the preset's attributes and lets a new draw manager walk the items. The
 * scale must be set before the wrapping, because NewGraphicsPort reads the resolution from the
 * target's matrix.
 */
#include "host/graphics/drawing/PageDrawing.h"

#include "host/core/FreshMemory.h"
#include "host/graphics/ProfileTransform.h"
#include "host/graphics/RasterPort.h"
#include "sdk/document/IGeometry.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/drawing/IDrawManager.h"
#include "sdk/drawing/IShape.h"
#include "sdk/drawing/PortInterfaces.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <thread>

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMaxSide = 65535;
constexpr double kMaxPixels = 250e6;

// The defaults are those of high quality drawing on screen, so each preset names only what
// differs. A zero option means that there is none to set.
struct Preset {
    DisplayLevel level = DisplayLevel::kHighResolution;
    bool isPrinter = false;
    PortOption option = {};
    XoReal optionValue = 1;
    ClassID portBoss = kGraphicsPortBoss;
};

Preset Describe(DrawPreset preset)
{
    switch (preset) {
    case DrawPreset::kFast:
        return {.level = DisplayLevel::kGrayOut};
    case DrawPreset::kTypical:
        return {.level = DisplayLevel::kProxy};
    case DrawPreset::kHighQuality:
        break;
    case DrawPreset::kRaster:
        return {.option = kRasterizeOption};
    case DrawPreset::kRetained:
        return {.option = kRetainedDrawingOption, .portBoss = kRecordingPortBoss};
    case DrawPreset::kCompositePrint:
        return {.isPrinter = true};
    case DrawPreset::kPlatePrint:
        return {.isPrinter = true, .option = kInkOutputOption, .optionValue = 0};
    }
    return {};
}

struct PixelSize {
    double width, height;

    // A page 612 points wide is 1275 pixels wide at 150 dpi. The sides stay doubles so that a huge
    // resolution can be compared with the limits without overflowing an integer.
    PixelSize(const XoRect& page, double dpi)
        : width(std::round(page.Width() * dpi / kPointsPerInch)),
          height(std::round(page.Height() * dpi / kPointsPerInch))
    {
    }
    bool Fits() const { return width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels; }
};

/// The highest whole resolution at which the page fits; 0 when none does. The sides are rounded, so a page may fit
/// at a resolution a little above the one that the limits give exactly; more pixels never fit at a higher one.
double HighestFittingDPI(const XoRect& page)
{
    // At this resolution the longer side has more pixels than any rendering may have.
    double fits = 0, fails = std::ceil(kPointsPerInch * (kMaxSide + 1) / std::max(page.Width(), page.Height())) + 1;
    // Halves the gap while keeping `fits` at a resolution that fits, or 0, and `fails` at one that
    // does not. For 612 x 792 points it starts from 0 and 5959: 2979 dpi is too much, 1489 fits,
    // and so on until the two are neighbours. A page without sides makes `fails` infinite and
    // gives 0.
    while (std::isfinite(fails) && fails - fits > 1) {
        const double middle = std::floor((fits + fails) / 2);
        (PixelSize(page, middle).Fits() ? fits : fails) = middle;
    }
    return fits;
}

TDXIntRect PixelBounds(const XoRect& page, double dpi)
{
    const PixelSize size(page, dpi);
    // Written as a negation so that a size that is not a number is refused too.
    if (!(size.width >= 1 && size.height >= 1))
        throw GraphicsError(fmt::format("at {} dpi the page has no pixels", dpi));
    if (!size.Fits())
        throw GraphicsError(fmt::format("at {} dpi the page would be {} x {} pixels, and a rendering holds at most {} "
                                        "on a side and {} million in all; at most {} dpi fits",
                                        dpi, size.width, size.height, kMaxSide, kMaxPixels / 1e6,
                                        HighestFittingDPI(page)));
    return {0, 0, int32_t(size.width), int32_t(size.height)};
}

} // namespace

InterfacePtr<IGraphicsPort> NewGraphicsPort(Port& target, DrawPreset preset, ClassID boss)
{
    const Preset chosen = Describe(preset);
    const auto port = CreateObject<IGraphicsPort>(boss ? boss : chosen.portBoss);
    InterfacePtr<IEnginePortAccess>(port)->Attach(&target);

    // A target scaled by 150/72 gives 150 dpi.
    const XoReal resolution = FromEngine(target.Matrix()).GetXScale() * kPointsPerInch;
    const InterfacePtr<IPortAttributes> attributes(port);
    attributes->SetSettings(
        {.resolution = resolution, .isPrinter = chosen.isPrinter, .managesColor = !chosen.isPrinter});
    attributes->SetOption(kRasterResolutionOption, resolution);
    if (chosen.option)
        attributes->SetOption(chosen.option, chosen.optionValue);
    return port;
}

bool DrawPage(const UIDRef& page, IGraphicsPort* port, DrawPreset preset)
{
    const Preset chosen = Describe(preset);
    const auto manager = CreateObject<IDrawManager>(kDrawManagerBoss);
    GraphicsData data(port, {.raster = chosen.level, .vector = chosen.level}, manager);
    return manager->DrawPage(page, &data, chosen.isPrinter ? IShape::kPrinting | IShape::kPatientUser : 0);
}

bool DrawPage(const UIDRef& page, Port& target, DrawPreset preset)
{
    // Gives the target its state back once the items are drawn, or if drawing throws.
    const SavedPortState saved(target);
    return DrawPage(page, NewGraphicsPort(target, preset), preset);
}

void PrepareDrawingOnRGB()
{
    try {
        // The thread holds the transform, and so all that it works on, for as long as it runs.
        std::thread([transform = ProfileTransform::Between(ColorProfile::Default(TDXColorFamily::kCMYK),
                                                           ColorProfile::Default(TDXColorFamily::kRGB))] {
            // An exception that leaves a thread's function ends the program, so it is caught
            // inside. The outer handler covers looking up the profiles and starting the thread.
            try {
                transform->PrepareToConvert();
            } catch (const std::exception&) {
            }
        }).detach();
    } catch (const std::exception&) {
    }
}

std::optional<PagePixels> RenderPage(const UIDRef& page, double dpi, DrawPreset preset)
{
    const ImageFormat format{.space = ColorSpace::RGB(),
                             .bounds = PixelBounds(InterfacePtr<IGeometry>(page)->GetBoundingBox(), dpi)};
    PrepareDrawingOnRGB();
    PagePixels pixels{format.bounds.Width(), format.bounds.Height(), {}};
    const size_t bytes = format.RowBytes() * size_t(pixels.height);
    // Reserving fixes the address before any byte is written, so SupplyPages gets memory that is
    // still untouched. The fill stays within that capacity and so does not move it.
    pixels.rgb.reserve(bytes);
    SupplyPages(pixels.rgb.data(), bytes);
    pixels.rgb.assign(bytes, 0xFF);

    // The port draws straight into the result's bytes, so the vector must not grow or be moved
    // until drawing is over.
    const auto port = MakeRef<RasterPort>(Image::Over(format, pixels.rgb.data(), format.RowBytes(), nullptr));
    port->Scale(float(dpi / kPointsPerInch), float(dpi / kPointsPerInch));
    if (!DrawPage(page, *port, preset))
        return std::nullopt;
    // Whatever the port still holds back has to reach the buffer before the pixels are returned.
    port->Flush();
    return pixels;
}
