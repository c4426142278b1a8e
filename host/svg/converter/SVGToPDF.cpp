#include "host/svg/converter/SVGToPDF.h"

#include "host/svg/converter/FontWatch.h"
#include "host/svg/converter/Owned.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cmath>
#include <librsvg/rsvg.h>

namespace {

constexpr double kPixelsPerInch = 96;
constexpr double kPointsPerPixel = 72 / kPixelsPerInch;

/// In CSS pixels.
struct Size {
    double width = 0;
    double height = 0;

    bool IsUsable() const { return width > 0 && height > 0 && std::isnormal(width * height); }
};

/// Without a base file librsvg follows no reference but a data: URL.
RsvgHandle* Load(std::string_view svg)
{
    // The client has inflated its data within its limit; librsvg would inflate a second layer without one.
    if (svg.starts_with("\x1F\x8B"))
        return nullptr;
    // The XML parser's own guards refuse values beyond this size, such as a large embedded picture.
    constexpr size_t kLongestGuardedValue = 10'000'000;
    const int flags =
        RSVG_HANDLE_FLAG_KEEP_IMAGE_DATA | (svg.size() > kLongestGuardedValue ? RSVG_HANDLE_FLAG_UNLIMITED : 0);
    const auto stream = Owned<g_object_unref>(g_memory_input_stream_new_from_data(svg.data(), svg.size(), nullptr));
    return rsvg_handle_new_from_stream_sync(stream.get(), nullptr, RsvgHandleFlags(flags), nullptr, nullptr);
}

/// Nothing for a length that depends on its surroundings.
std::optional<double> AbsolutePixels(const RsvgLength& length)
{
    constexpr std::pair<RsvgUnit, double> kUnitsPerInch[] = {
        {RSVG_UNIT_PX, kPixelsPerInch}, {RSVG_UNIT_IN, 1},  {RSVG_UNIT_CM, 2.54},
        {RSVG_UNIT_MM, 25.4},           {RSVG_UNIT_PT, 72}, {RSVG_UNIT_PC, 6}};
    for (const auto& [unit, perInch] : kUnitsPerInch) {
        if (length.unit == unit)
            return length.length * kPixelsPerInch / perInch;
    }
    return std::nullopt;
}

/// From the origin to the far corner of what is drawn, in the viewport that CSS gives to an object without a size.
Size MeasureInk(RsvgHandle* document)
{
    const RsvgRectangle viewport{0, 0, 300, 150};
    RsvgRectangle ink{};
    rsvg_handle_get_geometry_for_layer(document, nullptr, &viewport, &ink, nullptr, nullptr);
    return {ink.x + ink.width, ink.y + ink.height};
}

/// A side that is missing or a percentage follows from the view box, or else from the drawing.
Size Measure(RsvgHandle* document)
{
    if (Size size; rsvg_handle_get_intrinsic_size_in_pixels(document, &size.width, &size.height))
        return size;
    RsvgLength givenWidth{}, givenHeight{};
    RsvgRectangle viewBox{};
    gboolean hasViewBox = false;
    rsvg_handle_get_intrinsic_dimensions(document, nullptr, &givenWidth, nullptr, &givenHeight, &hasViewBox, &viewBox);
    const std::optional<double> width = AbsolutePixels(givenWidth), height = AbsolutePixels(givenHeight);
    if (!hasViewBox) {
        const Size ink = MeasureInk(document);
        return {width.value_or(ink.width), height.value_or(ink.height)};
    }
    const double scale = width ? *width / viewBox.width : height ? *height / viewBox.height : 1;
    return {viewBox.width * scale, viewBox.height * scale};
}

size_t CountMasksAndFilters(std::string_view svg)
{
    size_t count = 0;
    for (const std::string_view property : {"mask=", "mask:", "filter=", "filter:"}) {
        for (size_t at = svg.find(property); at != svg.npos; at = svg.find(property, at + 1))
            ++count;
    }
    return count;
}

/// Each mask and filter becomes a bitmap of the whole page with one pixel for each unit, and cairo rounds paths to
/// 1/256 of a unit. So a small document is drawn enlarged, as far as its bitmaps can be afforded.
Size ChoosePageSize(const Size& size, std::string_view svg)
{
    constexpr double kAffordablePixels = 2e6, kMostPixels = 16e6, kLargestScale = 24;
    const double area = size.width * size.height;
    const double share = kAffordablePixels / double(std::max<size_t>(CountMasksAndFilters(svg), 1));
    const double wanted = std::sqrt(std::max(share, std::min(area, kMostPixels)) / area);
    const double scale = wanted < 1 ? wanted : std::floor(std::min(wanted, kLargestScale));
    return {std::ceil(size.width * scale), std::ceil(size.height * scale)};
}

cairo_status_t Append(void* text, const unsigned char* bytes, unsigned int count)
{
    static_cast<std::string*>(text)->append(reinterpret_cast<const char*>(bytes), count);
    return CAIRO_STATUS_SUCCESS;
}

/// librsvg sets text on a PDF surface as glyphs, and under a stretch cairo spaces them wrongly in the PDF (by the ratio
/// of the two scales), whatever reads it. Drawn on a recording surface the text becomes outlines, which the PDF then
/// keeps in their places.
bool Draw(RsvgHandle* document, const Size& size, const Size& page, std::string& pdf)
{
    const cairo_rectangle_t extents{0, 0, page.width, page.height};
    const auto drawing =
        Owned<cairo_surface_destroy>(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
    const auto recorder = Owned<cairo_destroy>(cairo_create(drawing.get()));
    cairo_scale(recorder.get(), page.width / size.width, page.height / size.height);
    const RsvgRectangle viewport{0, 0, size.width, size.height};
    if (!rsvg_handle_render_document(document, recorder.get(), &viewport, nullptr))
        return false;

    const auto surface =
        Owned<cairo_surface_destroy>(cairo_pdf_surface_create_for_stream(Append, &pdf, page.width, page.height));
    const auto context = Owned<cairo_destroy>(cairo_create(surface.get()));
    cairo_set_source_surface(context.get(), drawing.get(), 0, 0);
    cairo_paint(context.get());
    cairo_surface_finish(surface.get());
    return cairo_surface_status(drawing.get()) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}

} // namespace

std::optional<SVGConversion> SVGToPDF(std::string_view svg)
{
    const auto document = Owned<g_object_unref>(Load(svg));
    if (!document)
        return std::nullopt;
    rsvg_handle_set_dpi(document.get(), kPixelsPerInch);
    const Size size = Measure(document.get());
    if (!size.IsUsable())
        return SVGConversion();

    SVGConversion conversion{.width = size.width * kPointsPerPixel, .height = size.height * kPointsPerPixel};
    const FontWatch fonts;
    if (!Draw(document.get(), size, ChoosePageSize(size, svg), conversion.pdf))
        return std::nullopt;
    fonts.Report(svg, conversion);
    return conversion;
}
