#include "host/graphics/mupdf/Canvas.h"

#include "host/graphics/mupdf/CanvasShade.h"

namespace {

constexpr int32_t kMaxCanvasChannels = 4;
/// 8 by 8 samples in each pixel: as smooth to the eye as MuPDF's usual 17 by 15, and much quicker.
constexpr int32_t kAntiAliasBits = 6;
/// In pixels. No line is thinner than the device can draw: a pixel wide at full ink, as the interpreter draws a line
/// of no width or one thinner than a pixel; thinner, its anti-aliased sliver would show a hairline grid pale.
constexpr float kThinnestLine = 1;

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

void AddOutline(fz_context* context, fz_path* path, const Path& outline)
{
    outline.ForEachSegment([&](Path::Verb verb, const TDXPoint* points) { AddSegment(context, path, verb, points); });
}

/// The bounds of a path's points, control points too, mapped by the matrix: those of MuPDF's path, or wider.
fz_rect MappedBounds(const Path& outline, fz_matrix matrix)
{
    if (outline.IsEmpty())
        return fz_empty_rect;
    fz_rect bounds = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    outline.ForEachSegment([&](Path::Verb verb, const TDXPoint* points) {
        for (int32_t i = 0; i < (verb == Path::Verb::kCurve ? 3 : verb == Path::Verb::kClose ? 0 : 1); ++i) {
            const fz_point point = fz_transform_point(fz_make_point(points[i].x, points[i].y), matrix);
            // A point that is no number leaves bounds that are none either, which no reach trusts.
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                bounds.x0 = NAN;
            bounds = {std::min(bounds.x0, point.x), std::min(bounds.y0, point.y), std::max(bounds.x1, point.x),
                      std::max(bounds.y1, point.y)};
        }
    });
    return bounds;
}

/// Builds the outline as MuPDF's path on the thread that draws it, and drops it afterwards, also when drawing fails.
/// On the thread that queues the marks, the path's allocations would wait for MuPDF's lock, held by those that draw.
template <class Draw>
void WithMuPath(fz_context* context, const Path& outline, const Draw& draw)
{
    fz_path* path = fz_new_path(context);
    // clang-format off
    fz_try(context) {
        AddOutline(context, path, outline);
        draw(path);
    }
    fz_always(context) fz_drop_path(context, path);
    fz_catch(context) fz_rethrow(context);
    // clang-format on
}

/// The pen of a stroke; the device widens any line thinner than a pixel.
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

/// The device area of an upright rectangle, to which MuPDF clips by narrowing its scissor alone.
std::optional<TDXRect> UprightRectangle(const Shape& shape)
{
    const Path* path = shape.As<Path>();
    return path && !shape.stroke ? path->AsRectangle(shape.matrix) : std::nullopt;
}

/// Paints an isolated group of normal blending and full opacity over what lies beneath, in MuPDF's arithmetic: an
/// opacity of 0 to 255 becomes 0 to 256, and products drop their lowest eight bits.
void PaintOver(const fz_pixmap& group, fz_pixmap& beneath) noexcept
{
    const fz_irect bounds = fz_intersect_irect({group.x, group.y, group.x + group.w, group.y + group.h},
                                               {beneath.x, beneath.y, beneath.x + beneath.w, beneath.y + beneath.h});
    const int32_t channels = beneath.n, opacity = group.n - 1;
    for (int32_t y = bounds.y0; y < bounds.y1; ++y) {
        const uint8_t* in = group.samples + size_t(y - group.y) * group.stride + size_t(bounds.x0 - group.x) * group.n;
        uint8_t* out =
            beneath.samples + size_t(y - beneath.y) * beneath.stride + size_t(bounds.x0 - beneath.x) * channels;
        for (int32_t x = bounds.x0; x < bounds.x1; ++x, in += group.n, out += channels) {
            const int32_t bare = 256 - (in[opacity] + (in[opacity] >> 7));
            for (int32_t i = 0; i < channels; ++i)
                out[i] = uint8_t(in[i] + ((out[i] * bare) >> 8));
        }
    }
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
    fz_set_graphics_min_line_width(fContext, kThinnestLine);
    fPixmap->x = raster.bounds.left;
    fPixmap->y = raster.bounds.top;
    // MuPDF overprints only into a pixmap that has a list of separations, be it an empty one.
    if (channels.ModelCount() == kMaxCanvasChannels)
        fPixmap->seps = fContext.Make(fz_drop_separations, fz_new_separations, 0).release();
}

Canvas::~Canvas() = default;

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
    fTarget = fPixmap.get();
    fQueue = MarkQueue::For(fContext, fTarget);
}

void Canvas::Store(uint8_t* pixels, size_t rowBytes) noexcept
{
    try {
        DrawHere();
    } catch (const std::exception&) {
        // As a mark that fails here and now: what could be drawn is.
    }
    while (!fKept.empty())
        EndKeptGroup();
    fQueue.reset();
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
    fContext.Run([&] { AddOutline(fContext, path.get(), *outline); });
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

    if (CanQueue() && !shape.As<Image>()) {
        const Ref<Path> outline = shape.Outline();
        const fz_matrix matrix = ToMu(shape.matrix);
        const fz_rect bounds = MappedBounds(*outline, matrix);
        fz_colorspace* model = fModel;
        std::array<float, kMaxCanvasChannels> color;
        std::copy(std::begin(picked), std::end(picked), color.begin());
        if (shape.stroke) {
            const fz_stroke_state pen = PenOf(*shape.stroke);
            return Queue(
                [=](fz_context* context, fz_device* device) {
                    WithMuPath(context, *outline, [&](fz_path* path) {
                        fz_stroke_path(context, device, path, &pen, matrix, model, color.data(), opacity, overprint);
                    });
                },
                {}, fQueue->Reach(bounds, &pen, matrix));
        }
        const bool isEvenOdd = shape.rule == TDXFillRule::kEvenOdd;
        return Queue(
            [=](fz_context* context, fz_device* device) {
                WithMuPath(context, *outline, [&](fz_path* path) {
                    fz_fill_path(context, device, path, isEvenOdd, matrix, model, color.data(), opacity, overprint);
                });
            },
            {}, fQueue->Reach(bounds, nullptr, matrix));
    }
    DrawHere();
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
    DrawHere();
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
    const auto shade =
        std::make_shared<CanvasShade>(fContext, shading, fModel, [&](const float* source, float* picked) {
            float color[kMaxComponents];
            converter.Convert(source, color);
            fChannels.Pick(*fRaster.space, color, picked);
        });
    if (MuPtr<fz_colorspace> meshSpace = shade->TakeMeshSpace())
        fMeshSpaces.push_back(std::move(meshSpace));
    // A mesh may call back for its colours, and so is drawn here; the others have all their colours already.
    if (CanQueue() && !std::holds_alternative<MeshGeometry>(shading.geometry)) {
        const bool isPartial = (changed & fChannels.All()) != fChannels.All();
        if (isPartial)
            BeginGroup({.bounds = FromMu(fz_infinite_rect), .blendMode = BlendMode::kDarken, .isolated = true});
        Queue(
            [painted = shade.get(), matrix = ToMu(matrix), opacity](fz_context* context, fz_device* device) {
                fz_fill_shade(context, device, painted->Get(), matrix, opacity, fz_default_color_params);
            },
            {}, fQueue->Whole(), shade);
        if (isPartial)
            EndGroup();
        return;
    }
    DrawOnChannels(changed, [&] {
        fz_fill_shade(fContext, fDevice.get(), shade->Get(), ToMu(matrix), opacity, fz_default_color_params);
    });
}

void Canvas::PushClip(const Shape& shape)
{
    if (CanQueue() && !shape.As<Image>()) {
        MuPtr<fz_path> path = PathOf(shape);
        const fz_matrix matrix = ToMu(shape.matrix);
        const bool isEvenOdd = shape.rule == TDXFillRule::kEvenOdd;
        if (!fRecording && UprightRectangle(shape)) {
            fContext.Call(fz_clip_path, fDevice.get(), path.get(), isEvenOdd, matrix, fz_infinite_rect);
            fOpened.push_back(Opened::kShared);
            try {
                fQueue->PushClip(path.get(), matrix);
            } catch (const GraphicsError&) {
                // Threads that would not all see the clip must draw nothing more.
                fQueue.reset();
            }
            fSharedClips.push_back({std::move(path), matrix});
            return;
        }
        std::optional<fz_stroke_state> pen;
        if (shape.stroke)
            pen = PenOf(*shape.stroke);
        if (!fRecording)
            BeginRecording(fQueue->Reach(path.get(), pen ? &*pen : nullptr, matrix));
        fz_path* clip = path.release();
        if (pen) {
            Queue(
                [clip, pen = *pen, matrix](fz_context* context, fz_device* device) {
                    fz_clip_stroke_path(context, device, clip, &pen, matrix, fz_infinite_rect);
                },
                {clip}, {});
        } else {
            Queue(
                [clip, isEvenOdd, matrix](fz_context* context, fz_device* device) {
                    fz_clip_path(context, device, clip, isEvenOdd, matrix, fz_infinite_rect);
                },
                {clip}, {});
        }
        ++fRecording->open;
        fOpened.push_back(Opened::kRecorded);
        return;
    }
    DrawHere();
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
    ++fHere;
    fOpened.push_back(Opened::kHere);
}

void Canvas::PopClip() noexcept
{
    EndOpened([](fz_context* context, fz_device* device) { fz_pop_clip(context, device); });
}

TDXRect Canvas::ClipBounds()
{
    if (fRecording)
        DrawHere();
    return FromMu(fz_intersect_rect(fz_device_current_scissor(fContext, fDevice.get()), ToMu(fRaster.bounds.ToRect())));
}

void Canvas::BeginGroup(const Group& group)
{
    const fz_rect area = fz_transform_rect(ToMu(group.bounds), ToMu(group.matrix));
    if (KeepGroup(group, area))
        return;
    if (CanQueue()) {
        // MuPDF keeps a group, and what it draws, to the bounds.
        if (!fRecording)
            BeginRecording(fz_expand_irect(fz_irect_from_rect(area), 1));
        Queue(
            [area, isolated = group.isolated, knockout = group.knockout, blendMode = int(group.blendMode),
             opacity = group.opacity](fz_context* context, fz_device* device) {
                fz_begin_group(context, device, area, nullptr, isolated, knockout, blendMode, opacity);
            },
            {}, {});
        ++fRecording->open;
        fOpened.push_back(Opened::kRecorded);
        return;
    }
    DrawHere();
    fContext.Call(fz_begin_group, fDevice.get(), area, nullptr, group.isolated, group.knockout, int(group.blendMode),
                  group.opacity);
    ++fHere;
    fOpened.push_back(Opened::kHere);
}

/// A large group that the canvas keeps itself, so that its marks too can be shared out: drawn into a pixmap of its
/// own and then painted over the one beneath, as MuPDF does with an isolated group of normal blending.
struct Canvas::KeptGroup {
    MuPtr<fz_pixmap> pixmap;
    fz_pixmap* outerTarget;
    MuPtr<fz_device> outerDevice;
    std::unique_ptr<MarkQueue> outerQueue;
    /// The clips that its device was given.
    int32_t clips = 0;
};

bool Canvas::KeepGroup(const Group& group, fz_rect area)
{
    // MuPDF's device would give a CMYK group the separations of what lies beneath.
    if (!fQueue || fRecording || fHere > 0 || !group.isolated || group.knockout ||
        group.blendMode != BlendMode::kNormal || group.opacity != 1 || fChannels.ModelCount() == kMaxCanvasChannels)
        return false;
    const fz_irect bounds = fz_intersect_irect(fz_irect_from_rect(area), fz_pixmap_bbox(fContext, fTarget));
    const fz_irect shown =
        fz_intersect_irect(bounds, fz_irect_from_rect(fz_device_current_scissor(fContext, fDevice.get())));
    if (!MarkQueue::Pays(shown))
        return false;
    fQueue->Finish();
    // The group's pixmap may reach past the scissor, which its devices then get from the clips, as MuPDF's group
    // would; what lies outside stays transparent.
    KeptGroup kept{fContext.Make(fz_drop_pixmap, fz_new_pixmap_with_bbox, fModel, bounds, nullptr, 1), fTarget};
    fContext.Call(fz_clear_pixmap, kept.pixmap.get());
    MuPtr<fz_device> device = fContext.Make(fz_drop_device, fz_new_draw_device, fz_identity, kept.pixmap.get());
    std::unique_ptr<MarkQueue> queue = MarkQueue::For(fContext, kept.pixmap.get());
    for (const SharedClip& clip : fSharedClips) {
        fContext.Call(fz_clip_path, device.get(), clip.path.get(), 0, clip.matrix, fz_infinite_rect);
        ++kept.clips;
        if (queue)
            queue->PushClip(clip.path.get(), clip.matrix);
    }
    fTarget = kept.pixmap.get();
    kept.outerDevice = std::exchange(fDevice, std::move(device));
    kept.outerQueue = std::exchange(fQueue, std::move(queue));
    fKept.push_back(std::move(kept));
    fOpened.push_back(Opened::kKept);
    return true;
}

void Canvas::EndKeptGroup() noexcept
{
    KeptGroup kept = std::move(fKept.back());
    fKept.pop_back();
    try {
        DrawHere();
    } catch (const std::exception&) {
        // As a mark that fails in one pass: what could be drawn is.
    }
    fQueue = std::move(kept.outerQueue);
    for (; kept.clips > 0; --kept.clips)
        fContext.Attempt([&] { fz_pop_clip(fContext, fDevice.get()); });
    fContext.Attempt([&] { fz_close_device(fContext, fDevice.get()); });
    fDevice = std::move(kept.outerDevice);
    fTarget = kept.outerTarget;
    PaintOver(*kept.pixmap, *fTarget);
}

void Canvas::EndGroup() noexcept
{
    if (fOpened.back() == Opened::kKept) {
        fOpened.pop_back();
        return EndKeptGroup();
    }
    EndOpened([](fz_context* context, fz_device* device) { fz_end_group(context, device); });
}

void Canvas::Queue(MarkQueue::Step step, std::vector<fz_path*> paths, fz_irect reach, std::shared_ptr<const void> kept)
{
    if (!fRecording) {
        MarkQueue::Mark mark{{std::move(step)}, std::move(paths), {}};
        if (kept)
            mark.kept.push_back(std::move(kept));
        return fQueue->Add(std::move(mark), reach);
    }
    MarkQueue::Mark& mark = fRecording->mark;
    mark.steps.push_back(std::move(step));
    mark.paths.insert(mark.paths.end(), paths.begin(), paths.end());
    if (kept)
        mark.kept.push_back(std::move(kept));
}

void Canvas::BeginRecording(fz_irect reach)
{
    fRecording.emplace(Recording{{}, reach, 0});
}

void Canvas::EndOpened(MarkQueue::Step step)
{
    const Opened opened = fOpened.back();
    fOpened.pop_back();
    if (opened == Opened::kRecorded) {
        fRecording->mark.steps.push_back(std::move(step));
        if (--fRecording->open == 0) {
            Recording recorded = std::move(*fRecording);
            fRecording.reset();
            fQueue->Add(std::move(recorded.mark), recorded.reach);
        }
        return;
    }
    if (opened == Opened::kShared) {
        fSharedClips.pop_back();
        if (fQueue)
            fQueue->PopClip();
    }
    if (opened == Opened::kHere)
        --fHere;
    fContext.Attempt([&] { step(fContext, fDevice.get()); });
}

void Canvas::DrawHere()
{
    if (!fQueue)
        return;
    if (!fRecording)
        return fQueue->Finish();
    Recording recorded = std::move(*fRecording);
    fRecording.reset();
    fQueue->Finish();
    for (Opened& opened : fOpened) {
        if (opened == Opened::kRecorded) {
            opened = Opened::kHere;
            ++fHere;
        }
    }
    if (!MarkQueue::Run(fContext, fDevice.get(), recorded.mark))
        throw GraphicsError("a shape could not be drawn");
}

void Canvas::BeginTile(const TilingPattern& pattern, const TDXRect& area, const TDXMatrix& matrix)
{
    // Steps of much less than a pixel add only time.
    const float leastX = 0.5f / std::hypot(matrix.a, matrix.b), leastY = 0.5f / std::hypot(matrix.c, matrix.d);
    DrawHere();
    fContext.Call(fz_begin_tile, fDevice.get(), ToMu(area), ToMu(pattern.bounds),
                  std::max(std::abs(pattern.xStep), leastX), std::max(std::abs(pattern.yStep), leastY), ToMu(matrix));
    ++fHere;
    fOpened.push_back(Opened::kHere);
}

void Canvas::EndTile() noexcept
{
    EndOpened([](fz_context* context, fz_device* device) { fz_end_tile(context, device); });
}
