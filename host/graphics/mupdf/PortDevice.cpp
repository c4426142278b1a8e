/*
 * Turns the calls MuPDF makes on a device into drawing on a `Port`. `Connect` fills the device's
 * callback table, and `Callback` leads from each connected entry back to the owning `PortDevice`
 * and one of its methods. The methods convert MuPDF's arguments through `fImporter` and draw on
 * `Target()`, which is the port itself or the innermost recording while a mask or a pattern cell
 * is open. Recordings and saved graphics states are both stacks, so begin and end calls must nest.
 * `Finish` is for after the run.
 */
#include "host/graphics/mupdf/PortDevice.h"

#include "sdk/support/ScopeExit.h"

#include <span>

namespace {

// Operations 0, 64, 128 and so on ask whether to cancel; those between go ahead without asking.
constexpr size_t kOperationsBetweenPolls = 64;

// `device` must stay the first member: MuPDF hands back a pointer to it, and `Callback` casts that
// to the whole struct.
struct OwnedDevice {
    fz_device device;
    PortDevice* owner;
};

/// MuPDF's matrix of an image maps the unit square; ours maps the pixels.
TDXMatrix PixelMatrix(const Image& image, fz_matrix matrix)
{
    // For an image of 200 by 100 pixels, the corner 200, 100 is first scaled to 1, 1 and then
    // placed by MuPDF's matrix.
    return TDXMatrix::Scaling(1 / float(image.Width()), 1 / float(image.Height())).Then(FromMu(matrix));
}

// A null pen leaves the shape to be filled, so filling and stroking can share their code.
Shape Outlined(Shape shape, const fz_stroke_state* pen)
{
    if (pen)
        shape.stroke = MuImporter::Import(pen);
    return shape;
}

} // namespace

/// Gives an operation the form of a device's C callback.
template <class... Arguments, void (PortDevice::*Operation)(Arguments...)>
struct PortDevice::Callback<Operation> {
    // `Result` is deduced from the table entry that takes the address. For `begin_tile` it is int,
    // and the 0 returned tells MuPDF that the cell is not cached and has to be drawn.
    template <class Result>
    static Result Run(fz_context*, fz_device* device, Arguments... arguments) noexcept
    {
        PortDevice& self = *reinterpret_cast<OwnedDevice*>(device)->owner;
        try {
            // The order of the tests matters: operations are not counted without a cancel handler,
            // nor after an abort.
            if (!self.fCookie.abort && self.fCancel && self.fOperationCount++ % kOperationsBetweenPolls == 0)
                self.fCookie.abort = self.fCancel(0);
            if (!self.fCookie.abort)
                (self.*Operation)(arguments...);
        } catch (...) {
            self.fFailure = std::current_exception();
            // MuPDF stops at its next look at the cookie. Until then it may still call the device,
            // and the test above skips those operations.
            self.fCookie.abort = true;
        }
        return Result();
    }
};

PortDevice::PortDevice(const MuContext& context, const CIESpaces& cieSpaces, Port& port, const TDXRect& page,
                       const PDFWalker::MarkHandler& onMark, const CancelPoll& cancel)
    : fContext(context), fPort(port), fPage(page), fOnMark(onMark), fCancel(cancel), fImporter(context, cieSpaces),
      fDevice(context.Make(fz_drop_device, fz_new_device_of_size, int(sizeof(OwnedDevice))))
{
    // The device keeps this address, so the object must stay where it was constructed. The port,
    // the page marks handler and the cancel handler are kept by reference and must outlive it.
    reinterpret_cast<OwnedDevice*>(Device())->owner = this;
    Connect();
}

// The template argument of `DrawPath` and `ClipPath` picks the overload of `ShapeOf`: an int is
// the even-odd flag of a fill, a pen means a stroke. `pop_clip` and `end_group` share `Restore`,
// because what they end began with one `GSave`. MuPDF skips entries left null, such as
// `end_layer`.
void PortDevice::Connect()
{
    fz_device& device = *fDevice;
    device.fill_path = Callback<&PortDevice::DrawPath<int>>::Run;
    device.stroke_path = Callback<&PortDevice::DrawPath<const fz_stroke_state*>>::Run;
    device.clip_path = Callback<&PortDevice::ClipPath<int>>::Run;
    device.clip_stroke_path = Callback<&PortDevice::ClipPath<const fz_stroke_state*>>::Run;
    device.fill_text = Callback<&PortDevice::FillText>::Run;
    device.stroke_text = Callback<&PortDevice::DrawText>::Run;
    device.clip_text = Callback<&PortDevice::ClipToFilledText>::Run;
    device.clip_stroke_text = Callback<&PortDevice::ClipToText>::Run;
    device.fill_shade = Callback<&PortDevice::FillShade>::Run;
    device.fill_image = Callback<&PortDevice::FillImage>::Run;
    device.fill_image_mask = Callback<&PortDevice::FillImageMask>::Run;
    device.clip_image_mask = Callback<&PortDevice::ClipImageMask>::Run;
    device.pop_clip = Callback<&PortDevice::Restore>::Run;
    device.begin_mask = Callback<&PortDevice::BeginMask>::Run;
    device.end_mask = Callback<&PortDevice::EndMask>::Run;
    device.begin_group = Callback<&PortDevice::BeginGroup>::Run;
    device.end_group = Callback<&PortDevice::Restore>::Run;
    device.begin_tile = Callback<&PortDevice::BeginTile>::Run;
    device.end_tile = Callback<&PortDevice::EndTile>::Run;
    device.begin_layer = Callback<&PortDevice::BeginLayer>::Run;
}

bool PortDevice::Finish() const
{
    // The failure comes first because it sets `abort` too, and would otherwise pass for a
    // cancellation.
    if (fFailure)
        std::rethrow_exception(fFailure);
    return !fCookie.abort;
}

// On a page from 0, 0 to 600, 800, a rectangle from -50, 100 to 700, 900 becomes 0, 100 to 600,
// 800. An infinite rectangle yields the whole area. Inside a recording, its area takes the place
// of the page.
TDXRect PortDevice::Visible(fz_rect rect) const
{
    return FromMu(fz_intersect_rect(rect, ToMu(fRecordings.empty() ? fPage : fRecordings.back().area)));
}

Brush PortDevice::BrushOf(fz_colorspace* space, const float* color, float alpha, fz_color_params params)
{
    // While `fGlyphBrush` is set, it replaces the colour, the opacity and the overprint flag
    // `params.op` alike.
    return fGlyphBrush ? *fGlyphBrush : Brush{fImporter.Import(space, color), {}, {alpha, params.op != 0}};
}

Shape PortDevice::ShapeOf(const fz_path* path, int evenOdd, fz_matrix matrix) const
{
    return {fImporter.Import(path), FromMu(matrix), evenOdd ? TDXFillRule::kEvenOdd : TDXFillRule::kNonZero};
}

Shape PortDevice::ShapeOf(const fz_path* path, const fz_stroke_state* pen, fz_matrix matrix) const
{
    return Outlined({fImporter.Import(path), FromMu(matrix)}, pen);
}

Shape PortDevice::ShapeOf(fz_image* image, fz_matrix matrix)
{
    const Ref<Image> stencil = fImporter.Import(image);
    return {stencil, PixelMatrix(*stencil, matrix)};
}

// Saves before clipping, so that the `Restore` for `pop_clip` takes away just this clip. Each call
// must leave exactly one state to restore.
void PortDevice::OpenClip(Shape shape)
{
    Target().GSave();
    Target().ClipTo(std::move(shape));
}

// Also ends groups, including the one `EndMask` opens: they are begun right after a `GSave` and
// have no closing call of their own.
void PortDevice::Restore()
{
    Target().GRestore();
}

template <class Rule>
void PortDevice::DrawPath(const fz_path* path, Rule rule, fz_matrix matrix, fz_colorspace* space, const float* color,
                          float alpha, fz_color_params params)
{
    Target().Draw(ShapeOf(path, rule, matrix), BrushOf(space, color, alpha, params));
}

template <class Rule>
void PortDevice::ClipPath(const fz_path* path, Rule rule, fz_matrix matrix, fz_rect)
{
    OpenClip(ShapeOf(path, rule, matrix));
}

void PortDevice::FillText(const fz_text* text, fz_matrix matrix, fz_colorspace* space, const float* color, float alpha,
                          fz_color_params params)
{
    DrawText(text, nullptr, matrix, space, color, alpha, params);
}

void PortDevice::DrawText(const fz_text* text, const fz_stroke_state* pen, fz_matrix matrix, fz_colorspace* space,
                          const float* color, float alpha, fz_color_params params)
{
    // Made once for all spans. Inside an uncoloured Type 3 glyph this is a copy of the outer
    // text's brush, so nested text takes the same colour.
    const Brush brush = BrushOf(space, color, alpha, params);
    for (const fz_text_span* span = text->head; span; span = span->next) {
        // `t3lists` is set for Type 3 fonts, whose glyphs are drawing lists rather than outlines.
        // The pen has no effect on them.
        if (span->font->t3lists)
            DrawType3Glyphs(*span, matrix, brush);
        else if (const Ref<GlyphRun> run = fImporter.Import(span))
            Target().Draw(Outlined({run, FromMu(matrix)}, pen), brush);
    }
}

void PortDevice::DrawType3Glyphs(const fz_text_span& span, fz_matrix matrix, const Brush& brush)
{
    for (const fz_text_item& item : std::span(span.items, span.len)) {
        // MuPDF gives a negative glyph to items that only carry a further character of the text.
        // There is nothing to draw, and the number must not index `t3flags`.
        if (item.gid < 0)
            continue;
        const bool hasColors = span.font->t3flags[item.gid] & FZ_DEVFLAG_COLOR;
        // A glyph with its own colours needs null here, not just no change, since it may be nested
        // in a glyph that has set a brush.
        const ScopedValue glyphBrush(fGlyphBrush, hasColors ? nullptr : &brush);
        // Each item has its own position, which replaces the span's translation: a scale of 12 and
        // an item at 100, 700 give 12, 0, 0, 12, 100, 700.
        const fz_matrix placed = {span.trm.a, span.trm.b, span.trm.c, span.trm.d, item.x, item.y};
        // Plays the glyph into this same device, so the callbacks are entered again before
        // `DrawText` has returned.
        fContext.Call(fz_run_t3_glyph, span.font, item.gid, fz_concat(placed, matrix), Device());
    }
}

void PortDevice::ClipToFilledText(const fz_text* text, fz_matrix matrix, fz_rect scissor)
{
    ClipToText(text, nullptr, matrix, scissor);
}

void PortDevice::ClipToText(const fz_text* text, const fz_stroke_state* pen, fz_matrix matrix, fz_rect)
{
    // One run stays text. Clips cannot be joined, so several become one path.
    const Ref<Path> outlines = MakeRef<Path>();
    for (const fz_text_span* span = text->head; span; span = span->next) {
        const Ref<GlyphRun> run = fImporter.Import(span);
        if (run && text->head == text->tail)
            return OpenClip(Outlined({run, FromMu(matrix)}, pen));
        if (run)
            outlines->Append(*run->Outline());
    }
    // Reached with an empty path when no span has outlines. The clip is opened even so, because
    // MuPDF will still call `pop_clip`.
    OpenClip(Outlined({outlines, FromMu(matrix)}, pen));
}

// Paints all that can show and leaves the limits to the clip in force. The rectangle is already in
// device space, so `matrix` goes to the brush alone.
void PortDevice::FillShade(fz_shade* shade, fz_matrix matrix, float alpha, fz_color_params params)
{
    Target().Draw({Path::Rectangle(Visible(fz_infinite_rect))},
                  {fImporter.Import(shade), FromMu(matrix), {alpha, params.op != 0}});
}

void PortDevice::FillImage(fz_image* image, fz_matrix matrix, float alpha, fz_color_params params)
{
    const Ref<Image> imported = fImporter.Import(image);
    Target().Draw(imported, PixelMatrix(*imported, matrix), {alpha, params.op != 0});
}

// The stencil is a shape like any other, so a Type 3 glyph made of a bitmap also takes the text's
// brush.
void PortDevice::FillImageMask(fz_image* image, fz_matrix matrix, fz_colorspace* space, const float* color, float alpha,
                               fz_color_params params)
{
    Target().Draw(ShapeOf(image, matrix), BrushOf(space, color, alpha, params));
}

void PortDevice::ClipImageMask(fz_image* image, fz_matrix matrix, fz_rect)
{
    OpenClip(ShapeOf(image, matrix));
}

// Drawing goes to the new recording from here on. The group waits in `purpose` until `EndMask` can
// give it its mask.
void PortDevice::BeginMask(fz_rect area, int luminosity, fz_colorspace* space, const float* backdrop, fz_color_params)
{
    Group group{.bounds = Visible(area), .maskByLuminosity = luminosity != 0};
    if (luminosity && space && backdrop)
        group.maskBackdrop = ConvertColor(*fImporter.Import(space, backdrop)->As<Color>(), ColorSpace::Gray())[0];
    fRecordings.push_back({MakeRef<DisplayListPort>(), group.bounds, group});
}

void PortDevice::EndMask()
{
    Group group = std::get<Group>(fRecordings.back().purpose);
    group.mask = fRecordings.back().port->GetDisplayList();
    // The group and its list are taken out before the pop destroys the recording. After it,
    // `Target()` is the port around the mask, where the masked content belongs. The state saved
    // next is restored by `pop_clip`.
    fRecordings.pop_back();
    Target().GSave();
    Target().BeginGroup(std::move(group));
}

void PortDevice::BeginGroup(fz_rect area, fz_colorspace*, int isolated, int knockout, int blendMode, float alpha)
{
    Target().GSave();
    // The mask strips the flag bits that MuPDF keeps beside the mode. The cast relies on
    // `BlendMode` numbering its modes as MuPDF does.
    Target().BeginGroup({.bounds = Visible(area),
                         .opacity = alpha,
                         .blendMode = BlendMode(blendMode & FZ_BLEND_MODEMASK),
                         .isolated = isolated != 0,
                         .knockout = knockout != 0});
}

void PortDevice::BeginTile(fz_rect, fz_rect cell, float xStep, float yStep, fz_matrix matrix, int)
{
    // MuPDF draws the cell where it lies on the page, and the pattern wants it in its own space.
    const TilingPattern pattern{{}, FromMu(cell), xStep, yStep, FromMu(matrix)};
    fRecordings.push_back({MakeRef<DisplayListPort>(), pattern.matrix.Apply(pattern.bounds), pattern});
    // With a pattern matrix that doubles, a point MuPDF draws at 20, 20 is recorded at 10, 10. A
    // matrix without an inverse leaves the drawing unmoved.
    Target().SetMatrix(pattern.matrix.Inverse().value_or(TDXMatrix()));
}

void PortDevice::EndTile()
{
    TilingPattern pattern = std::get<TilingPattern>(fRecordings.back().purpose);
    pattern.cell = fRecordings.back().port->GetDisplayList();
    // Must precede the drawing below, or the pattern would be painted into its own recording and
    // held to the area of its cell.
    fRecordings.pop_back();
    Target().Draw({Path::Rectangle(Visible(fz_infinite_rect))}, {MakeRef<Paint>(std::move(pattern))});
}

// The handler runs within `Callback`, so an exception from it stops the run and comes out of
// `Finish`.
void PortDevice::BeginLayer(const char* tag)
{
    if (fOnMark && tag)
        fOnMark(tag);
}
