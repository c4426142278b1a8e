/*
 * Turns drawing calls into PostScript operators. A paint is first checked for what PostScript can
 * express; then `BeginMark` saves the graphics state, the colour or pattern is set, and
 * `FinishMark` paints the shape and restores the state. Clips use the same stack of saved states,
 * so they must be closed in reverse order. Transparent areas go to `fFlattener`, which is also
 * told of plain colours and images that cover what lies below. Each entry of `fLayersAreOpaque`
 * already takes in the layers around it, so `IsOpaque` reads only the last.
 */
#include "host/print/PostScriptPort.h"

#include "host/graphics/binder/EPSContainer.h"
#include "host/graphics/binder/MemoryEngineStream.h"
#include "host/print/ImageWriter.h"
#include "host/print/ShadingWriter.h"
#include "host/print/Type1Program.h"

namespace {

constexpr float kPointsPerInch = 72;

bool HasDashes(const StrokeStyle& pen)
{
    const auto [least, most] = std::minmax_element(pen.dashes.begin(), pen.dashes.end());
    // `setdash` rejects negative lengths and lengths that are all zero, so such pens are drawn
    // solid. The iterators may be read only after the test for an empty list.
    return !pen.dashes.empty() && *least >= 0 && *most > 0;
}

/// Reduces an image that has more than `resolution` pixels to the inch, and changes the matrix to match.
Ref<Image> DownSampled(const Ref<Image>& image, TDXMatrix& matrix, float resolution)
{
    const auto reduced = [&](int32_t size, float pointsPerPixel) {
        // At 0.25 points per pixel and a limit of 144, the factor is 0.25 * 144 / 72 = 0.5, so 600
        // pixels become 300. The minimum keeps an image from being enlarged. A limit of 0 gives a
        // size of 0, which the test below takes as no limit.
        return int32_t(std::ceil(float(size) * std::min(1.0f, pointsPerPixel * resolution / kPointsPerInch)));
    };
    const int32_t width = reduced(image->Width(), std::hypot(matrix.a, matrix.b));
    const int32_t height = reduced(image->Height(), std::hypot(matrix.c, matrix.d));
    if (width < 1 || height < 1 || (width >= image->Width() && height >= image->Height()))
        return image;
    const Ref<Image> small = image->Resampled(width, height);
    const TDXRect from = small->Bounds().ToRect(), to = image->Bounds().ToRect();
    // The small bounds are first stretched over the full ones, by 2 for 300 pixels in place of
    // 600, so the result covers the same area under the old matrix.
    matrix = TDXMatrix::Translation(-from.left, -from.top)
                 .Then({to.Width() / from.Width(), 0, 0, to.Height() / from.Height(), to.left, to.top})
                 .Then(matrix);
    return small;
}

} // namespace

bool PostScriptPort::IsOpaque(const Compositing& compositing) const
{
    return compositing.opacity >= 1 && (fLayersAreOpaque.empty() || fLayersAreOpaque.back());
}

void PostScriptPort::PaintShape(const Shape& shape, const Brush& brush)
{
    if (!shape.matrix.Inverse())
        return;
    // An image mask either paints a sample or leaves it, so a stencil with levels in between
    // counts as transparent even at full opacity.
    const Image* stencil = shape.As<Image>();
    if (!IsOpaque(brush.compositing) || (stencil && !IsBilevel(*stencil)))
        return fFlattener.AddTransparent(shape);
    std::visit([&](const auto& content) { PaintWith(content, shape, brush); }, brush.paint->GetContent());
}

void PostScriptPort::PaintWith(const Color& color, const Shape& shape, const Brush& brush)
{
    const PrintColors colors(fJob, color.space, brush.compositing.ignoredProfiles);
    // The ink `None` leaves no mark. A colour that marks nothing in this job is skipped only when
    // it overprints; otherwise it must still be written, to clear what lies under it.
    const bool isInkNone = color.space->Inks() == std::vector<std::string>{"None"};
    if (isInkNone || (brush.compositing.overprint && !colors.Marks(color.values.data())))
        return;
    const std::vector<float> values = colors.Convert(color.values.data());
    BeginMark(brush.compositing);
    fOut.Line("{} setcolorspace {} setcolor", colors.Space(values), PSNumbers(values));
    FinishMark(shape);
    // An overprinting mark lets what lies below show through, so it is not reported as covering
    // it.
    if (!brush.compositing.overprint)
        fFlattener.AddOpaque(shape);
}

void PostScriptPort::PaintWith(const Shading& shading, const Shape& shape, const Brush& brush)
{
    const PrintColors colors(fJob, shading.space, brush.compositing.ignoredProfiles);
    if (!shading.matrix.Then(brush.matrix).Inverse() || (brush.compositing.overprint && !colors.Marks()))
        return;
    if (!CanWriteShading(shading, colors))
        return fFlattener.AddTransparent(shape);
    BeginMark(brush.compositing);
    WriteShadingPattern(fOut, shading, brush.matrix, colors);
    FinishMark(shape);
}

// The cell is kept as a stream, not as a procedure, so that the data of its images can follow their operators.
void PostScriptPort::PaintWith(const TilingPattern& pattern, const Shape& shape, const Brush& brush)
{
    const TDXMatrix matrix = pattern.matrix.Then(brush.matrix);
    const TDXRect& box = pattern.bounds;
    if (!matrix.Inverse() || !(box.Width() > 0 && box.Height() > 0))
        return;
    const std::string endMark = fmt::format("% End of cell {}.", fCellDepth);
    // The cell's port writes into the same job but has a flattener of its own, which is asked
    // below whether the cell held anything transparent.
    PostScriptPort cell(fJob, fCellDepth + 1);
    BeginMark({});
    fOut.Line("<< /PatternType 1 /PaintType 1 /TilingType 2 /BBox [{}] /XStep {} /YStep {}",
              PSNumbers({box.left, box.top, box.right, box.bottom}), PSNumbers({pattern.xStep}),
              PSNumbers({pattern.yStep}));
    // An outer cell reads this line too, so each depth has a mark of its own.
    fOut.Line("/PaintProc /PWplaycell load /Cell {} PWcell", PSString(endMark));
    // What the cell's port writes here lands between the `PWcell` line and the end mark, as the
    // data of `/Cell`. The dictionary can be closed and the pattern made only after that.
    pattern.cell->Play(cell);
    fOut.Line("{}\n>> {} makepattern setpattern", endMark, PSMatrix(matrix));
    FinishMark(shape);
    // The cell's flattener goes away with its port, so the whole painted shape is handed on as
    // transparent in its place.
    if (cell.GetFlattener().HasWork())
        fFlattener.AddTransparent(shape);
}

void PostScriptPort::PaintWith(const ImagePattern& pattern, const Shape& shape, const Brush& brush)
{
    PaintThroughClip(shape, brush, [&] { Draw(pattern.image, pattern.matrix, brush.compositing); });
}

void PostScriptPort::PaintWith(const Ref<PaintClient>& client, const Shape& shape, const Brush& brush)
{
    PaintThroughClip(shape, brush, [&] {
        const auto* eps = FromHandle<EPSPaintClient>(client.get());
        // An EPS passes through as PostScript only where all layers around it are opaque.
        // Otherwise it is played like any other client, so that its parts reach the flattener one
        // by one.
        if (eps && IsOpaque()) {
            // The owner answers for what it knows of the artwork; what the PostScript itself holds is answered when
            // the EPS reaches the dispatcher.
            const EPSContainer& artwork = *eps->container;
            if (const Ref<PSResInfo> server = artwork.GetEPSResourceServer()) {
                fJob.resources.AddAnswersOf(*server);
                // The fonts go out ahead of the EPS, whose PostScript looks them up as it runs.
                DownloadFonts(artwork, JobResources::UnsuppliedFonts(*server));
            }
            if (artwork.GetInjectionType() == kTDXNoEPSInjection)
                artwork.PlayEPS(*this);
            else
                InjectEPS(artwork, eps->bounds.ToRect());
        } else
            client->Play(*this);
    });
}

// A font is defined outside every save of the page, and so lasts for the rest of the job.
void PostScriptPort::DownloadFonts(const EPSContainer& artwork, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        const Ref<Font> font = Font::Find(name);
        // The order of the tests matters: a font that is not installed is never noted as
        // downloaded, and so stays among the needed resources.
        if (!font || !fJob.resources.AddDownloadedFont(name))
            continue;
        fOut.Line("%%BeginResource: font {}", DSCText(name));
        if (const Ref<EngineStream> program = artwork.GetFontPSStream(font)) {
            std::array<uint8_t, 16384> buffer;
            for (size_t count; (count = program->Read(buffer)) > 0;)
                fOut.Write({reinterpret_cast<const char*>(buffer.data()), count});
        } else {
            fOut.Write(MakeType1Program(*font, name, false));
        }
        fOut.Line("%%EndResource");
    }
}

void PostScriptPort::InjectEPS(const EPSContainer& artwork, const TDXRect& bounds)
{
    // The content is held in memory because the end mark must be chosen, and written, before its
    // first byte.
    const auto content = MakeRef<MemoryEngineStream>();
    artwork.InjectEPSContent(content, &fJob);
    const std::string_view bytes(reinterpret_cast<const char*>(content->GetBytes().data()), content->GetBytes().size());
    // The content may be a job with end marks of its own.
    std::string endMark;
    // Counts up until the mark does not occur in the content: if that holds `% End of injected EPS
    // 0.`, the next try is `% End of injected EPS 1.`.
    for (int32_t count = 0; bytes.find(endMark = fmt::format("% End of injected EPS {}.", count)) != bytes.npos;)
        ++count;
    // The y axis of an EPS points up and that of the port down, so the artwork is turned over
    // within its bounds: with top 100 and bottom 300, a y of 100 goes to 400 - 100 = 300.
    const TDXMatrix upwards{1, 0, 0, -1, 0, bounds.top + bounds.bottom};
    fOut.Line("{} {} {} PWrunEPS", PSMatrix(upwards.Then(Matrix())),
              PSNumbers({bounds.left, bounds.top, bounds.Width(), bounds.Height()}), PSString(endMark));
    fOut.Line("%%BeginDocument: injected");
    fOut.Write(bytes);
    // `Line` first ends a line that the content left open, so the end mark stands on a line of its
    // own.
    fOut.Line("%%EndDocument\n{}", endMark);
}

void PostScriptPort::PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing)
{
    if (!matrix.Inverse())
        return;
    const Shape area{Path::Rectangle(image->Bounds().ToRect()), matrix};
    if (!IsOpaque(compositing) || image->Format().alphaFirst)
        return fFlattener.AddTransparent(area);
    const PrintColors colors(fJob, SampleSpaceOf(*image), compositing.ignoredProfiles);
    if (compositing.overprint && !colors.Marks())
        return;

    // `DownSampled` changes this copy along with the image. The two belong together: under the old
    // matrix, a reduced image would fill only part of its area.
    TDXMatrix placement = matrix;
    const Ref<Image> printed = DownSampled(image, placement, fJob.imageResolution);
    BeginMark(compositing);
    WriteImage(fOut, *printed, placement, colors);
    fOut.Line("grestore");
    if (!compositing.overprint)
        fFlattener.AddOpaque(area);
}

void PostScriptPort::BeginMark(const Compositing& compositing)
{
    // In a job for one plate, overprint takes effect by leaving out marks that do not touch the
    // plate, so the operator is needed only in a composite job.
    fOut.Line("gsave{}", compositing.overprint && !fJob.plate ? " PWoverprint" : "");
}

// Every branch ends with the `grestore` that matches the `gsave` of `BeginMark`.
void PostScriptPort::FinishMark(const Shape& shape)
{
    if (const Image* stencil = shape.As<Image>()) {
        WriteStencil(fOut, *stencil, shape.matrix);
        fOut.Line("grestore");
    } else if (shape.stroke) {
        WritePenAndPath(shape);
        fOut.Line("stroke grestore");
    } else {
        WritePath(*shape.Outline()->Transformed(shape.matrix));
        fOut.Line("{} grestore", shape.rule == TDXFillRule::kEvenOdd ? "eofill" : "fill");
    }
}

void PostScriptPort::WritePath(const Path& path)
{
    path.ForEachSegment([&](Path::Verb verb, const TDXPoint* p) {
        if (verb == Path::Verb::kClose)
            fOut.Line("h");
        else if (verb == Path::Verb::kCurve)
            fOut.Line("{} c", PSNumbers({p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y}));
        else
            fOut.Line("{} {}", PSNumbers({p->x, p->y}), verb == Path::Verb::kMove ? 'm' : 'l');
    });
}

void PostScriptPort::WritePenAndPath(const Shape& shape)
{
    const StrokeStyle& pen = *shape.stroke;
    // The matrix is concatenated, not applied to the points, so that an uneven scale shapes the
    // pen as well. It stays in force until the caller restores it. `setmiterlimit` rejects values
    // below 1.
    fOut.Line("{} concat [{}] {} {} {} PWpen", PSMatrix(shape.matrix), HasDashes(pen) ? PSNumbers(pen.dashes) : "",
              PSNumbers({pen.dashPhase, pen.width, std::max(1.0f, pen.miterLimit)}), int32_t(pen.cap),
              int32_t(pen.join));
    WritePath(*shape.Outline());
}

void PostScriptPort::PushClip(const Shape& shape)
{
    fFlattener.PushClip(shape);
    // This is worked out before the entry is added, so `IsOpaque` still answers for the layers
    // outside. A clip path cannot hold an image's samples, so what is drawn inside such a clip
    // goes to the flattener.
    fLayersAreOpaque.push_back(IsOpaque() && !shape.As<Image>());
    fOut.Line("gsave");
    if (!shape.matrix.Inverse()) {
        // An empty rectangle clips everything away, while the `gsave` above still has its match in
        // `PopClip`.
        fOut.Line("0 0 0 0 rectclip");
    } else if (shape.stroke) {
        // The old matrix waits on the operand stack for `setmatrix`. A `grestore` would bring it
        // back too, but would drop the new clip.
        fOut.Line("matrix currentmatrix");
        WritePenAndPath(shape);
        fOut.Line("strokepath clip newpath setmatrix");
    } else {
        WritePath(*shape.Outline()->Transformed(shape.matrix));
        fOut.Line("{} newpath", shape.rule == TDXFillRule::kEvenOdd ? "eoclip" : "clip");
    }
}

void PostScriptPort::PopClip()
{
    fOut.Line("grestore");
    fLayersAreOpaque.pop_back();
    fFlattener.PopClip();
}

void PostScriptPort::PushGroup(const Group& group)
{
    // Nothing is written for a group. The entry alone sends paints inside it to the flattener when
    // the group has opacity below 1, a blend mode or a mask.
    fLayersAreOpaque.push_back(IsOpaque({group.opacity}) && group.blendMode == BlendMode::kNormal && !group.mask);
}
