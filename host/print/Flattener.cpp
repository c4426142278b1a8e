/*
 * Shapes are recorded in fCover as they are drawn, black for transparent ones and white for opaque
 * ones that later hide them. WritePatch plays that record into a gray raster, finds the part that
 * is not white, has the page drawn again for that part alone, and writes it with the gray raster
 * as its mask. Calls must come in painting order, with each PushClip matched by a PopClip.
 */
#include "host/print/Flattener.h"

#include "host/graphics/RasterPort.h"
#include "host/print/ImageWriter.h"

namespace {

constexpr float kPointsPerInch = 72;
constexpr float kMostPixels = 36e6;
constexpr uint8_t kWhite = 0xFF;

Ref<Image> Rasterize(ImageFormat format, const TDXMatrix& toPixels, const Flattener::Redraw& draw)
{
    const Ref<Image> image = Image::Allocate(std::move(format));
    const auto port = MakeRef<RasterPort>(image);
    port->Erase();
    port->SetMatrix(toPixels);
    draw(*port);
    port->Flush();
    return image;
}

/// The bounds of the pixels that are not white, in a gray image that starts at 0, 0.
std::optional<TDXIntRect> MarkedArea(const Image& cover)
{
    const auto isMarked = [](uint8_t sample) { return sample != kWhite; };
    // The area starts inside out, so that the first marked row sets every side; with no such row
    // its height stays negative or zero.
    TDXIntRect area{cover.Width(), cover.Height(), 0, 0};
    for (int32_t y = 0; y < cover.Height(); ++y) {
        const std::span row(cover.Pixels() + y * cover.RowBytes(), cover.Width());
        const auto left = int32_t(std::find_if(row.begin(), row.end(), isMarked) - row.begin());
        if (left == cover.Width())
            continue;
        // This is one past the last marked pixel: marks at 3 and 6 in a row of 10 give left 3 and
        // right 7.
        const auto right = int32_t(row.rend() - std::find_if(row.rbegin(), row.rend(), isMarked));
        area = {std::min(area.left, left), std::min(area.top, y), std::max(area.right, right), y + 1};
    }
    return area.Height() > 0 ? std::optional(area) : std::nullopt;
}

} // namespace

void Flattener::PushClip(const Shape& shape)
{
    fCover.GSave();
    fCover.ClipTo(shape);
}

void Flattener::AddTransparent(const Shape& shape)
{
    fHasWork = true;
    fCover.Draw(shape, {Paint::Solid(ColorSpace::Gray(), {0})});
}

void Flattener::AddOpaque(const Shape& shape)
{
    // Before the first transparent shape there is no black to hide.
    if (fHasWork)
        fCover.Draw(shape, {Paint::Solid(ColorSpace::Gray(), {1})});
}

void Flattener::WritePatch(JobState& job, const TDXRect& page, const Ref<ColorSpace>& space, const Redraw& redraw) const
{
    // A page of 3000 by 3000 points gets a scale of 2, for 6000 by 6000 pixels, rather than 300 /
    // 72.
    const float scale = std::min(kResolution / kPointsPerInch, std::sqrt(kMostPixels / page.Width() / page.Height()));
    // Rows count downwards while y grows upwards, so y = page.bottom falls on row 0.
    const TDXMatrix toPixels{scale, 0, 0, -scale, -page.left * scale, page.bottom * scale};
    const TDXIntRect pixels{0, 0, int32_t(std::ceil(page.Width() * scale)), int32_t(std::ceil(page.Height() * scale))};
    const Ref<Image> cover =
        Rasterize({ColorSpace::Gray(), pixels}, toPixels, [&](Port& port) { fCover.GetDisplayList()->Play(port); });
    const std::optional<TDXIntRect> area = MarkedArea(*cover);
    if (!area)
        return;

    // The same matrix as for the cover keeps both on one pixel grid, so WriteImage can match them
    // by their bounds.
    const Ref<Image> patch = Rasterize({space, *area}, toPixels, redraw);
    job.out.Line("gsave");
    WriteImage(job.out, *patch, *toPixels.Inverse(), PrintColors(job, space, 0), cover.get());
    job.out.Line("grestore");
}
