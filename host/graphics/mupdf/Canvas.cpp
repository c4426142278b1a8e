#include "host/graphics/mupdf/Canvas.h"

#include "host/graphics/mupdf/CanvasShade.h"

namespace {

constexpr int32_t kMaxCanvasChannels = 4;
/// 8 by 8 samples in each pixel: as smooth to the eye as MuPDF's usual 17 by 15, and much quicker.
constexpr int32_t kAntiAliasBits = 6;

fz_colorspace* ModelOf(fz_context* context, int32_t channels)
{
    return channels == 1 ? fz_device_gray(context) : channels == 3 ? fz_device_rgb(context) : fz_device_cmyk(context);
}

void AddSegment(fz_context* context, fz_path* path, Path::Verb verb, const TDXPoint* points)
{
    switch (verb) {
    case Path::Verb::kMove:
        return fz_moveto(context, path, points[0].x, points[0].y);
    case Path::Verb::kLine:
        return fz_lineto(context, path, points[0].x, points[0].y);
    case Path::Verb::kCurve:
        return fz_curveto(context, path, points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y);
    case Path::Verb::kClose:
        return fz_closepath(context, path);
    }
}

fz_stroke_state PenOf(const StrokeStyle& style)
{
    fz_stroke_state pen = fz_default_stroke_state;
    pen.start_cap = pen.dash_cap = pen.end_cap = fz_linecap(style.cap);
    pen.linejoin = fz_linejoin(style.join);
    pen.linewidth = std::abs(style.width);
    pen.miterlimit = style.miterLimit;
    // MuPDF never gets to the end of a pattern with a negative length in it.
    if (std::all_of(style.dashes.begin(), style.dashes.end(), [](float dash) { return dash >= 0; })) {
        pen.dash_phase = std::isfinite(style.dashPhase) ? style.dashPhase : 0;
        pen.dash_len = int(std::min(style.dashes.size(), std::size(pen.dash_list)));
        std::copy_n(style.dashes.begin(), pen.dash_len, pen.dash_list);
    }
    return pen;
}

uint8_t Faded(uint8_t sample, uint8_t opacity)
{
    return uint8_t((sample * opacity + 127) / 255);
}

uint8_t Unfaded(uint8_t sample, uint8_t opacity)
{
    return uint8_t(std::min((sample * 255 + opacity / 2) / opacity, 255));
}

/// Writes one pixel of a pixmap, whose opacity comes last and is multiplied in, and answers the place of the next.
uint8_t* PutPixel(const CanvasChannels& channels, const uint8_t* color, const uint8_t* opacity, uint8_t* out)
{
    for (int32_t i = 0; i < channels.count; ++i) {
        const uint8_t sample = color[channels.first + i];
        *out++ = opacity ? Faded(sample, *opacity) : sample;
    }
    out = std::fill_n(out, channels.ModelCount() - channels.count, 0);
    if (opacity)
        *out++ = *opacity;
    return out;
}

} // namespace

TDXMatrix UnitSquareTo(const Image& image)
{
    const TDXRect bounds = image.Bounds().ToRect();
    return {bounds.Width(), 0, 0, bounds.Height(), bounds.left, bounds.top};
}

void CanvasChannels::Pick(const ColorSpace& space, const float* color, float* picked) const
{
    // MuPDF truncates, so each value goes in the middle of its sample's step. That also keeps it from 0, which in
    // overprinting means "leave this channel alone".
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t sample = ToSample(color[first + i], space.Ranges()[first + i]);
        picked[i] = std::min((float(sample) + 0.5f) / 255, 1.0f);
    }
    std::fill(picked + count, picked + ModelCount(), 0.0f);
}

Canvas::Canvas(const MuContext& context, const ImageFormat& raster, CanvasChannels channels)
    : fContext(context), fRaster(raster), fChannels(channels), fModel(ModelOf(context, channels.ModelCount())),
      fPixmap(NewPixmap(fModel, raster.bounds.Width(), raster.bounds.Height(), raster.alphaFirst))
{
    fz_set_aa_level(fContext, kAntiAliasBits);
    fPixmap->x = raster.bounds.left;
    fPixmap->y = raster.bounds.top;
    // MuPDF overprints only into a pixmap that has a list of separations, be it an empty one.
    if (channels.ModelCount() == kMaxCanvasChannels)
        fPixmap->seps = fContext.Make(fz_drop_separations, fz_new_separations, 0).release();
}

MuPtr<fz_pixmap> Canvas::NewPixmap(fz_colorspace* model, int32_t width, int32_t height, bool hasAlpha) const
{
    return fContext.Make(fz_drop_pixmap, fz_new_pixmap, model, width, height, nullptr, hasAlpha);
}

MuPtr<fz_image> Canvas::ImageOf(fz_pixmap* pixmap) const
{
    return fContext.Make(fz_drop_image, fz_new_image_from_pixmap, pixmap, nullptr);
}

bool Canvas::HasRasterLayout() const
{
    return !fRaster.alphaFirst && !fChannels.isInk && fChannels.count == fRaster.space->ComponentCount();
}

void Canvas::Load(const uint8_t* pixels, size_t rowBytes)
{
    const size_t pixelSize = fRaster.BitsPerPixel() / 8;
    uint8_t* out = fPixmap->samples;
    for (int32_t y = 0; y < fPixmap->h; ++y, pixels += rowBytes) {
        if (HasRasterLayout()) {
            out = std::copy_n(pixels, fPixmap->stride, out);
            continue;
        }
        for (const uint8_t* in = pixels, *end = in + fRaster.RowBytes(); in < end; in += pixelSize)
            out = PutPixel(fChannels, in + fRaster.alphaFirst, fRaster.alphaFirst ? in : nullptr, out);
    }
    fDevice = fContext.Make(fz_drop_device, fz_new_draw_device, fz_identity, fPixmap.get());
}

void Canvas::Store(uint8_t* pixels, size_t rowBytes) noexcept
{
    fContext.Attempt([&] { fz_close_device(fContext, fDevice.get()); });
    fDevice.reset();
    fMeshSpaces.clear();

    const size_t pixelSize = fRaster.BitsPerPixel() / 8;
    for (int32_t y = 0; y < fPixmap->h; ++y, pixels += rowBytes) {
        const uint8_t* in = fPixmap->samples + y * fPixmap->stride;
        if (HasRasterLayout()) {
            std::copy_n(in, fPixmap->stride, pixels);
            continue;
        }
        for (uint8_t *out = pixels, *end = out + fRaster.RowBytes(); out < end; out += pixelSize, in += fPixmap->n) {
            // A pixel that is still transparent keeps the colour that it had.
            const uint8_t opacity = fRaster.alphaFirst ? in[fChannels.ModelCount()] : 255;
            for (int32_t i = 0; i < fChannels.count && opacity > 0; ++i)
                out[fRaster.alphaFirst + fChannels.first + i] = Unfaded(in[i], opacity);
            if (fRaster.alphaFirst && fChannels.first == 0)
                out[0] = opacity;
        }
    }
}

MuPtr<fz_path> Canvas::PathOf(const Shape& shape) const
{
    const Ref<Path> outline = shape.Outline();
    MuPtr<fz_path> path =
        fContext.Make<fz_path>([](fz_context* context, fz_path* made) { fz_drop_path(context, made); }, fz_new_path);
    fContext.Run([&] {
        outline->ForEachSegment(
            [&](Path::Verb verb, const TDXPoint* points) { AddSegment(fContext, path.get(), verb, points); });
    });
    return path;
}

Canvas::Stencil Canvas::StencilOf(const Shape& shape) const
{
    const Image& image = *shape.As<Image>();
    ImageSamples samples = ImageSamples::ReadFor(image, shape.matrix);
    samples.ConvertTo(ColorSpace::Gray());
    const MuPtr<fz_pixmap> coverage = NewPixmap(nullptr, samples.width, samples.height, true);
    std::transform(samples.colors.begin(), samples.colors.end(), coverage->samples, std::bit_not());
    coverage->flags &= ~FZ_PIXMAP_FLAG_INTERPOLATE;
    return {ImageOf(coverage.get()), ToMu(UnitSquareTo(image).Then(shape.matrix))};
}

void Canvas::Fill(const Shape& shape, const float* color, float opacity, ChannelSet changed)
{
    if (!(changed & fChannels.All()))
        return;
    float picked[kMaxCanvasChannels];
    fChannels.Pick(*fRaster.space, color, picked);
    fz_color_params overprint = fz_default_color_params;
    for (int32_t i = 0; i < fChannels.count; ++i) {
        if (!(changed >> (fChannels.first + i) & 1)) {
            picked[i] = 0;
            overprint.op = overprint.opm = 1;
        }
    }

    const auto paint = [&](auto function, auto... figure) {
        fContext.Call(function, fDevice.get(), figure..., fModel, &picked[0], opacity, overprint);
    };
    if (shape.As<Image>()) {
        const Stencil stencil = StencilOf(shape);
        paint(fz_fill_image_mask, stencil.image.get(), stencil.matrix);
    } else if (shape.stroke) {
        const fz_stroke_state pen = PenOf(*shape.stroke);
        paint(fz_stroke_path, PathOf(shape).get(), &pen, ToMu(shape.matrix));
    } else {
        paint(fz_fill_path, PathOf(shape).get(), shape.rule == TDXFillRule::kEvenOdd, ToMu(shape.matrix));
    }
}

// MuPDF cannot keep an image or a shading off some of a canvas's channels. They have no ink there, so darkening leaves
// those channels alone; on the others it keeps the heavier of the two inks.
template <class Draw>
void Canvas::DrawOnChannels(ChannelSet changed, Draw draw)
{
    const bool isPartial = (changed & fChannels.All()) != fChannels.All();
    if (isPartial)
        BeginGroup({.bounds = FromMu(fz_infinite_rect), .blendMode = BlendMode::kDarken, .isolated = true});
    fContext.Run(draw);
    if (isPartial)
        EndGroup();
}

void Canvas::DrawSamples(const ImageSamples& samples, const TDXMatrix& matrix, bool interpolate, float opacity,
                         ChannelSet changed)
{
    if (!(changed & fChannels.All()))
        return;
    const bool hasAlpha = !samples.opacities.empty();
    const MuPtr<fz_pixmap> pixmap = NewPixmap(fModel, samples.width, samples.height, hasAlpha);
    const size_t pixelSize = samples.space->ComponentCount();
    uint8_t* out = pixmap->samples;
    for (size_t i = 0, count = samples.PixelCount(); i < count; ++i)
        out = PutPixel(fChannels, &samples.colors[i * pixelSize], hasAlpha ? &samples.opacities[i] : nullptr, out);
    if (!interpolate)
        pixmap->flags &= ~FZ_PIXMAP_FLAG_INTERPOLATE;

    const MuPtr<fz_image> image = ImageOf(pixmap.get());
    DrawOnChannels(changed, [&] {
        fz_fill_image(fContext, fDevice.get(), image.get(), ToMu(matrix), opacity, fz_default_color_params);
    });
}

void Canvas::DrawShading(const Shading& shading, const ColorConverter& converter, const TDXMatrix& matrix,
                         float opacity, ChannelSet changed)
{
    if (!(changed & fChannels.All()))
        return;
    CanvasShade shade(fContext, shading, fModel, [&](const float* source, float* picked) {
        float color[kMaxComponents];
        converter.Convert(source, color);
        fChannels.Pick(*fRaster.space, color, picked);
    });
    if (MuPtr<fz_colorspace> meshSpace = shade.TakeMeshSpace())
        fMeshSpaces.push_back(std::move(meshSpace));
    DrawOnChannels(changed, [&] {
        fz_fill_shade(fContext, fDevice.get(), shade.Get(), ToMu(matrix), opacity, fz_default_color_params);
    });
}

void Canvas::PushClip(const Shape& shape)
{
    const auto clip = [&](auto function, auto... figure) {
        fContext.Call(function, fDevice.get(), figure..., fz_infinite_rect);
    };
    if (shape.As<Image>()) {
        const Stencil stencil = StencilOf(shape);
        clip(fz_clip_image_mask, stencil.image.get(), stencil.matrix);
    } else if (shape.stroke) {
        const fz_stroke_state pen = PenOf(*shape.stroke);
        clip(fz_clip_stroke_path, PathOf(shape).get(), &pen, ToMu(shape.matrix));
    } else {
        clip(fz_clip_path, PathOf(shape).get(), shape.rule == TDXFillRule::kEvenOdd, ToMu(shape.matrix));
    }
}

void Canvas::PopClip() noexcept
{
    fContext.Attempt([&] { fz_pop_clip(fContext, fDevice.get()); });
}

TDXRect Canvas::ClipBounds() const
{
    return FromMu(fz_intersect_rect(fz_device_current_scissor(fContext, fDevice.get()), ToMu(fRaster.bounds.ToRect())));
}

void Canvas::BeginGroup(const Group& group)
{
    fContext.Call(fz_begin_group, fDevice.get(), fz_transform_rect(ToMu(group.bounds), ToMu(group.matrix)), nullptr,
                  group.isolated, group.knockout, int(group.blendMode), group.opacity);
}

void Canvas::EndGroup() noexcept
{
    fContext.Attempt([&] { fz_end_group(fContext, fDevice.get()); });
}

void Canvas::BeginTile(const TilingPattern& pattern, const TDXRect& area, const TDXMatrix& matrix)
{
    // Steps of much less than a pixel add only time.
    const float leastX = 0.5f / std::hypot(matrix.a, matrix.b), leastY = 0.5f / std::hypot(matrix.c, matrix.d);
    fContext.Call(fz_begin_tile, fDevice.get(), ToMu(area), ToMu(pattern.bounds),
                  std::max(std::abs(pattern.xStep), leastX), std::max(std::abs(pattern.yStep), leastY), ToMu(matrix));
}

void Canvas::EndTile() noexcept
{
    fContext.Attempt([&] { fz_end_tile(fContext, fDevice.get()); });
}
