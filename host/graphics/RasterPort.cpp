/*
 * Draws into an image through canvases that each hold some of its components. `Prepare` loads the
 * pixels and opens the clips that are still waiting in `fClips`; `Flush` stores the pixels back.
 * Opaque rectangles of one colour gather in `fJoined`, and have to be painted before any other
 * mark, clip or group reaches the canvases, or the order of marks would change. Paints other than
 * plain colours are drawn by calls back into the port, inside a saved state with the shape as the
 * clip.
 */
#include "host/graphics/RasterPort.h"

#include "host/graphics/TouchedPixels.h"
#include "host/graphics/mupdf/Canvas.h"
#include "sdk/support/ScopeExit.h"

namespace {

/// Up to this many cells of a pattern are each drawn in their exact place; more are stamped from one raster.
constexpr double kMostDrawnCells = 400;

/// The device area of an upright rectangle that PostScript fills; nothing for any other shape.
std::optional<TDXRect> PostScriptRectangle(const Shape& shape)
{
    const Path* path = shape.widensSlivers && !shape.stroke ? shape.As<Path>() : nullptr;
    return path ? path->AsRectangle(shape.matrix) : std::nullopt;
}

Shape WithSliverWidened(const Shape& shape)
{
    const auto rect = PostScriptRectangle(shape);
    if (!rect || (rect->Width() >= 1 && rect->Height() >= 1))
        return shape;
    constexpr float kMargin = 0.125f;
    const float dx = rect->Width() < 1 ? kMargin : 0, dy = rect->Height() < 1 ? kMargin : 0;
    // The rectangle is already in device space, so the new shape has no matrix. A side of 0.2
    // pixels becomes 0.45. The result no longer asks for widening, so `PaintColor` fills it by
    // itself instead of joining it to others.
    return {Path::Rectangle({rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy})};
}

std::vector<CanvasChannels> ChannelsOf(const ColorSpace& space)
{
    std::vector<CanvasChannels> all;
    if (const ColorSpace* process = space.ProcessPart())
        all.push_back({0, process->ComponentCount()});
    constexpr int32_t kInksInCanvas = 4;
    // Inks follow the process components in fours. With 4 process components and 6 inks the runs
    // are 0 to 3, 4 to 7 and 8 to 9; without a process part the inks start at 0.
    for (int32_t ink = all.empty() ? 0 : all[0].count; ink < space.ComponentCount(); ink += kInksInCanvas)
        all.push_back({ink, std::min(kInksInCanvas, space.ComponentCount() - ink), true});
    return all;
}

bool CanBeDrawnInto(const Image& image)
{
    // Marks are mixed with the samples that are there, and a mixture of two palette indices would
    // be an unrelated colour.
    const ImageFormat& format = image.Format();
    return image.Pixels() && format.bitsPerComponent == 8 && format.decode.empty() &&
           format.space->Family() != TDXColorFamily::kIndexed;
}

/// A gray image that is black where the group's mask, drawn as RGB with opacity, lets the group show.
Ref<Image> StencilFromMask(const Image& drawn, const Group& group)
{
    const Ref<Image> stencil = Image::Allocate({ColorSpace::Gray(), drawn.Bounds()});
    const uint8_t* in = drawn.Pixels();
    // Pixels are read and written in one run, which relies on rows without padding in both images.
    std::generate_n(stencil->Pixels(), size_t(drawn.Width()) * drawn.Height(), [&] {
        const float opacity = float(in[0]) / 255;
        // The weights add up to 1, so white gives 1 and pure green 0.59.
        const float luminosity = (0.3f * float(in[1]) + 0.59f * float(in[2]) + 0.11f * float(in[3])) / 255;
        in += 4;
        // A stencil covers where it is black, hence the inversion: an opacity of 0.25 is stored as
        // a gray of 0.75.
        return ToSample(1 - (group.maskByLuminosity ? TDXRange{group.maskBackdrop, luminosity}.At(opacity) : opacity));
    });
    return stencil;
}

/// The cells along one axis of a pattern that reach into an area.
struct CellRun {
    // A cell that only touches the area's edge is left out. For an area from 0 to 25, a cell from
    // 0 to 10 and a step of 10, `first` is 0 and `count` 3. The sign of the step does not matter,
    // since the same places are filled either way.
    CellRun(TDXRange area, TDXRange cell, float signedStep)
        : step(std::abs(signedStep)), first(std::floor((area.low - cell.high) / step) + 1),
          count(std::ceil((area.high - cell.low) / step) - first)
    {
    }
    float Offset(int32_t index) const { return float((first + index) * step); }

    double step;
    double first;
    // May be zero when the area falls into a gap between cells, or too large for an integer, so
    // callers test it before they loop.
    double count;
};

} // namespace

RasterPort::RasterPort(Ref<Image> image) : fImage(std::move(image)), fContext(std::make_unique<MuContext>())
{
    if (!fImage || !CanBeDrawnInto(*fImage))
        throw GraphicsError("a raster port needs an image of plain 8-bit samples");
    fSpace = fImage->Space();
    for (const CanvasChannels& channels : ChannelsOf(*fSpace))
        fCanvases.push_back(std::make_unique<Canvas>(*fContext, fImage->Format(), channels));
}

RasterPort::~RasterPort()
{
    // Nobody is left to be told that drawing failed, so the port only ends.
    try {
        // The layers have to be closed here, because the base destructor can no longer reach this
        // class's `PopClip` and `PopGroup`. It also comes before `Flush`, which does nothing while
        // a group is open.
        CloseAllLayers();
        Flush();
    } catch (...) {
    }
}

void RasterPort::Prepare()
{
    // The waiting rectangles belong under the clips that are open now, so they are painted before
    // further clips are opened.
    PaintJoinedRectangles();
    if (!fIsLoaded) {
        const uint8_t* pixels = fImage->Pixels();
        for (const auto& canvas : fCanvases)
            canvas->Load(pixels, fImage->RowBytes());
        // The image names this port for as long as the canvases hold its pixels; `Flush` clears
        // the entry after storing them.
        fImage->fPainter = this;
        fIsLoaded = true;
    }
    // The first `fOpenClips` entries are already on the canvases. A clip that is popped before
    // anything is drawn never gets there.
    for (; fOpenClips < fClips.size(); ++fOpenClips) {
        for (const auto& canvas : fCanvases)
            canvas->PushClip(fClips[fOpenClips]);
    }
}

void RasterPort::CloseClips(size_t keep)
{
    // The waiting rectangles were drawn inside the clips that are about to go.
    PaintJoinedRectangles();
    fSeams.Reset();
    for (; fOpenClips > keep; --fOpenClips) {
        for (const auto& canvas : fCanvases)
            canvas->PopClip();
    }
}

void RasterPort::Flush()
{
    // While a group or a pattern cell is open, its marks are not yet part of the page, so the
    // pixels stay in the canvases.
    if (!fIsLoaded || !fOpenGroupsHaveMask.empty() || fCellArea)
        return;
    // Only the canvases lose their clips. `fClips` keeps its entries, and the next `Prepare` opens
    // them again.
    CloseClips(0);
    // Every canvas settles before the first one stores, so a failure in settling cannot leave the
    // image with some components new and others old.
    for (const auto& canvas : fCanvases)
        canvas->Settle();
    for (const auto& canvas : fCanvases)
        canvas->Store(fImage->fPixels, fImage->RowBytes());
    fImage->fPainter = nullptr;
    fIsLoaded = false;
}

void RasterPort::Erase()
{
    const ImageFormat& format = fImage->Format();
    const std::vector<float> white = fSpace->White();
    std::vector<uint8_t> row;
    for (int32_t x = 0; x < fImage->Width(); ++x) {
        // With alpha, each pixel begins with an added zero, so the erased image is transparent
        // white.
        row.resize(row.size() + format.alphaFirst);
        std::transform(white.begin(), white.end(), fSpace->Ranges().begin(), std::back_inserter(row), ToSample);
    }
    uint8_t* pixels = fImage->Pixels();
    for (int32_t y = 0; y < fImage->Height(); ++y)
        std::copy(row.begin(), row.end(), pixels + y * fImage->RowBytes());
}

void RasterPort::SetDestinationProfile(const Ref<ColorProfile>& profile)
{
    // A profile of another family would not match the components that the image holds, so it is
    // ignored.
    if (!profile || profile->Family() != fSpace->Family())
        return;
    fSpace = ColorSpace::Calibrated(profile);
    // The converters kept so far lead to the old space.
    fConverters.clear();
}

Shape RasterPort::Covering(const Shape& shape) const
{
    return WithTouchedPixels(shape, fCellArea.value_or(fImage->Bounds().ToRect())).value_or(shape);
}

TDXRect RasterPort::VisibleArea()
{
    // Clips that are still waiting must be opened first, or the bounds would be too wide. All
    // canvases get the same clips, so the first can answer for them.
    Prepare();
    return fCellArea ? *fCellArea : fCanvases.front()->ClipBounds();
}

const ColorConverter& RasterPort::ConverterFrom(const Ref<ColorSpace>& space, FamilySet ignoredProfiles)
{
    // Converters are kept by the address of the space, not by its content, along with the ignored
    // families.
    return fConverters.try_emplace({space.get(), ignoredProfiles}, space, fSpace, ignoredProfiles).first->second;
}

ChannelSet RasterPort::ChangedChannels(ChannelSet marked, const Compositing& compositing) const
{
    // Overprint shows where the space has inks of its own, and in plain CMYK only on request.
    // Otherwise a mark changes all channels and so knocks out what lies below.
    const bool showsOverprint =
        !fSpace->IsProcess() || (fSpace->Family() == TDXColorFamily::kCMYK && (Options() & kTDXPortSimulateOverprint));
    return compositing.overprint && showsOverprint ? marked : kAllChannels;
}

void RasterPort::PaintShape(const Shape& shape, const Brush& brush)
{
    // A plain colour fills the shape directly. Any other paint fills an area that the shape clips,
    // and `PushClip` then applies `Covering`.
    std::visit(
        [&]<class Kind>(const Kind& content) {
            if constexpr (std::is_same_v<Kind, Color>)
                PaintColor(WithSliverWidened(Covering(shape)), content, brush.compositing);
            else
                PaintThroughClip(shape, brush, [&] { PaintArea(content, brush.compositing); });
        },
        brush.paint->GetContent());
}

void RasterPort::PaintColor(const Shape& shape, const Color& color, const Compositing& compositing)
{
    const ColorConverter& converter = ConverterFrom(color.space, compositing.ignoredProfiles);
    const bool isInkNone = !color.space->IsProcess() && converter.MarkedChannels() == 0;
    if (isInkNone)
        return;
    // Unused entries stay zero, because whole arrays are compared when rectangles are joined.
    Components converted{};
    converter.Convert(color.values.data(), converted.data());
    const ChannelSet changed = ChangedChannels(converter.MarkedChannels(color.values.data()), compositing);
    // Inside a group, which may blend or knock out, an underlay could show.
    if (compositing.opacity == 1 && changed == kAllChannels && fOpenGroupsHaveMask.empty())
        CoverSeams(shape, converted);
    else
        fSeams.Reset();
    // Translucent rectangles must stay separate. Two that overlap at an opacity of 0.5 cover 0.75
    // of the ground there, but only 0.5 when filled as one path.
    if (const auto rect = PostScriptRectangle(shape); rect && compositing.opacity == 1)
        return JoinRectangle(*rect, converted, changed);
    Prepare();
    for (const auto& canvas : fCanvases)
        canvas->Fill(shape, converted.data(), compositing.opacity, changed);
}

void RasterPort::CoverSeams(const Shape& shape, const Components& color)
{
    for (const SeamFinder::Underlay& underlay : fSeams.Add(shape, color)) {
        // Rectangles of one colour that end up in the same path are filled together, so they need
        // no strip beneath their common edge. In other cases the strip is painted now, ahead of
        // the shape itself.
        const bool willBeJoined = fJoined && fJoined->color == color && underlay.color == color;
        if (willBeJoined && PostScriptRectangle(shape))
            continue;
        Prepare();
        for (const auto& canvas : fCanvases)
            canvas->Fill({underlay.strips}, underlay.color.data(), 1, kAllChannels);
    }
}

void RasterPort::JoinRectangle(const TDXRect& rect, const Components& color, ChannelSet changed)
{
    if (!fJoined || fJoined->color != color || fJoined->changed != changed) {
        // Paints the previous run, and opens the present clips before the new one starts. A later
        // clip or group paints the run before it takes effect, so a run never spans two clips.
        Prepare();
        fJoined = {MakeRef<Path>(), color, changed};
    }
    // `AsRectangle` gives ordered corners, so all rectangles run the same way round, and overlaps
    // stay filled under the nonzero rule.
    fJoined->path->AddRectangle(rect);
}

void RasterPort::PaintJoinedRectangles()
{
    // The run is taken out before it is filled, so a fill that throws is not tried again by the
    // next caller.
    if (const std::optional<JoinedRectangles> joined = std::exchange(fJoined, std::nullopt)) {
        for (const auto& canvas : fCanvases)
            canvas->Fill({joined->path}, joined->color.data(), 1, joined->changed);
    }
}

void RasterPort::PaintArea(const ImagePattern& pattern, const Compositing& compositing)
{
    Draw(pattern.image, pattern.matrix, compositing);
}

void RasterPort::PaintArea(const Shading& shading, const Compositing& compositing)
{
    if (!shading.background.empty()) {
        // The shading's bounds are in its own space and need both matrices, while the visible area
        // is already in device space.
        const Shape area = shading.bounds ? Shape{Path::Rectangle(*shading.bounds), shading.matrix.Then(Matrix())}
                                          : Shape{Path::Rectangle(VisibleArea())};
        PaintColor(area, {shading.space, shading.background}, compositing);
    }
    const ColorConverter& converter = ConverterFrom(shading.space, compositing.ignoredProfiles);
    const ChannelSet changed = ChangedChannels(converter.MarkedChannels(), compositing);
    Prepare();
    for (const auto& canvas : fCanvases)
        canvas->DrawShading(shading, converter, Matrix(), compositing.opacity, changed);
}

void RasterPort::PaintArea(const Ref<PaintClient>& client, const Compositing& compositing)
{
    // The client may draw many overlapping marks. The group fades them as one, where fading each
    // would let them show through one another.
    BeginFade(compositing.opacity);
    client->Play(*this);
}

void RasterPort::PaintArea(const TilingPattern& pattern, const Compositing& compositing)
{
    BeginFade(compositing.opacity);
    Concat(pattern.matrix);
    // A matrix without an inverse flattens the pattern, and there is no way back from the visible
    // area to its cells.
    const std::optional<TDXMatrix> toCell = Matrix().Inverse();
    if (!toCell)
        return;
    const TDXRect area = toCell->Apply(VisibleArea());
    const CellRun columns({area.left, area.right}, {pattern.bounds.left, pattern.bounds.right}, pattern.xStep);
    const CellRun rows({area.top, area.bottom}, {pattern.bounds.top, pattern.bounds.bottom}, pattern.yStep);
    // Put this way round, the test also turns away counts that are not numbers.
    if (!(columns.count > 0 && rows.count > 0))
        return;
    // A grid of 20 by 20 cells is still drawn cell by cell, one of 30 by 20 is stamped. Past this
    // line the counts fit the integer loops.
    if (columns.count * rows.count > kMostDrawnCells)
        return StampCell(pattern, area);
    for (int32_t row = 0; row < rows.count; ++row) {
        for (int32_t column = 0; column < columns.count; ++column)
            PlayCell(pattern, {columns.Offset(column), rows.Offset(row)});
    }
}

/// Gives the opacity to all that is drawn until the state is restored.
void RasterPort::BeginFade(float opacity)
{
    // The visible area is in device space, and `BeginGroup` appends the current matrix; the
    // inverse cancels that.
    if (const std::optional<TDXMatrix> toUser = Matrix().Inverse(); toUser && opacity < 1)
        BeginGroup({.bounds = VisibleArea(), .matrix = *toUser, .opacity = opacity, .isolated = true});
}

void RasterPort::PlayCell(const TilingPattern& pattern, TDXPoint offset)
{
    const SavedPortState saved(*this);
    Translate(offset.x, offset.y);
    // The clip's soft edge would fade the soft edge of the artwork a second time, and show as a seam.
    const float margin = 0.5f / std::hypot(Matrix().a, Matrix().b);
    // The margin is half a device pixel measured in pattern units: 0.25 at a scale of 2.
    ClipTo({Path::Rectangle(FromMu(fz_expand_rect(ToMu(pattern.bounds), margin)))});
    pattern.cell->Play(*this);
}

void RasterPort::StampCell(const TilingPattern& pattern, const TDXRect& area)
{
    // Until the scope ends, `VisibleArea` and `Covering` go by the cell in place of the page, and
    // `Flush` holds back.
    const ScopedValue cellArea(fCellArea, std::optional(Matrix().Apply(pattern.bounds)));
    for (const auto& canvas : fCanvases)
        canvas->BeginTile(pattern, area, Matrix());
    // Ends the tiles even when the artwork throws. Rectangles still waiting belong to the cell, so
    // they are painted before it is closed. `PlayCell` has by then restored its state, and with it
    // closed the cell's clips.
    const ScopeExit stamp([&] {
        PaintJoinedRectangles();
        for (const auto& canvas : fCanvases)
            canvas->EndTile();
    });
    PlayCell(pattern, {});
}

void RasterPort::PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing)
{
    const fz_rect visible = fz_intersect_rect(ToMu(matrix.Apply(image->Bounds().ToRect())), ToMu(VisibleArea()));
    // Leaving here spares reading and converting the samples of an image that would not show.
    if (fz_is_empty_rect(visible))
        return;
    // A strip laid later under an edge from before the image would cover the image.
    fSeams.Reset();
    ImageSamples samples = ImageSamples::ReadFor(*image, matrix);
    // Overprint depends on what the image's own space marks, so this is asked before the samples
    // are converted.
    const ChannelSet marked = ConverterFrom(samples.space, compositing.ignoredProfiles).MarkedChannels();
    samples.ConvertTo(fSpace, compositing.ignoredProfiles);

    Prepare();
    const bool interpolate = image->Format().interpolate && (Options() & kTDXPortSmoothImages);
    for (const auto& canvas : fCanvases) {
        canvas->DrawSamples(samples, UnitSquareTo(*image).Then(matrix), interpolate, compositing.opacity,
                            ChangedChannels(marked, compositing));
    }
}

void RasterPort::PushClip(const Shape& shape)
{
    PaintJoinedRectangles();
    fSeams.Reset();
    // The clip is only noted; `Prepare` opens it when something is drawn.
    fClips.push_back(Covering(shape));
}

void RasterPort::PopClip()
{
    fClips.pop_back();
    // The canvases close this clip only if they had opened it.
    CloseClips(fClips.size());
}

Shape RasterPort::RenderMask(const Group& group)
{
    const fz_rect bounds = fz_transform_rect(ToMu(group.bounds), ToMu(group.matrix));
    const fz_irect area = fz_irect_from_rect(fz_intersect_rect(bounds, ToMu(VisibleArea())));
    // An empty path as the clip hides the whole group, which is right when no part of it can be
    // seen.
    if (fz_is_empty_irect(area))
        return {MakeRef<Path>()};

    const Ref<Image> drawn = Image::Allocate({ColorSpace::RGB(), {area.x0, area.y0, area.x1, area.y1}, 8, true});
    RasterPort port(drawn);
    // The mask's image has its bounds in this port's device space, so the group's matrix serves
    // unchanged and the finished stencil needs none.
    port.SetMatrix(group.matrix);
    group.mask->Play(port);
    return {StencilFromMask(*drawn, group)};
}

void RasterPort::PushGroup(const Group& group)
{
    // The mask acts as a clip around the group. It has to be noted before `Prepare`, which opens
    // it together with any other waiting clips, so that they all enclose the group on the
    // canvases.
    if (group.mask)
        PushClip(RenderMask(group));
    Prepare();
    for (const auto& canvas : fCanvases)
        canvas->BeginGroup(group);
    // Tells `PopGroup` whether a clip goes with the group. While the list has entries, `Flush`
    // waits and no seams are covered.
    fOpenGroupsHaveMask.push_back(bool(group.mask));
}

void RasterPort::PopGroup()
{
    // The group's last rectangles must land inside it. After that, the group ends before its
    // mask's clip, the reverse of the order in `PushGroup`.
    PaintJoinedRectangles();
    for (const auto& canvas : fCanvases)
        canvas->EndGroup();
    if (fOpenGroupsHaveMask.back())
        PopClip();
    fOpenGroupsHaveMask.pop_back();
}
