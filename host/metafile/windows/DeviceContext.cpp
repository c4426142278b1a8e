/*
 * Keeps the drawing state of a Windows metafile and turns its drawing calls into shapes, strokes
 * and bitmaps for the player. Figures and lines are mapped by Matrix() and reach AddOrPaint, which
 * adds them to the open path between BeginPath and PaintPath, and otherwise paints them at once.
 * Continue does the same for lines that go on from the current position. Colours pass through
 * Mixed or PatternPaint, which stand in for the mix mode, and bitmaps pass through
 * RasterOperation.
 */
#include "host/metafile/windows/DeviceContext.h"

namespace Metafile {

namespace {

constexpr size_t kMostSaves = 4096;

/// A raster operation is a truth table over the bits of the brush, the source and what lies beneath.
class RasterOperation {
public:
    // The table is the third byte of the code. Bit 4 of a row number is the brush, bit 2 the
    // source and bit 1 what lies beneath, so a plain copy of the source is 0xCC and of the brush
    // 0xF0.
    explicit RasterOperation(uint32_t code) : fTable(uint8_t(code >> 16)) {}

    // Compares each row without the source bit with its partner that has it. For 0xF0 all four
    // pairs agree, so the source does not matter.
    bool UsesSource() const { return ((fTable >> 2 ^ fTable) & 0x33) != 0; }
    bool CopiesBrush() const { return fTable == 0xF0; }
    // True when some row gives 1 over 0 while its partner gives 0 over 1, as in 0x55.
    bool Inverts() const { return (fTable & ~(fTable >> 1) & 0x55) != 0; }

    /// Of a mask and its picture, one is meant for white and one for black, and each leaves the rest alone.
    RGBA Apply(RGBA brush, RGBA source) const
    {
        // What lies beneath cannot be read, so the result is tried over black and over white. With
        // 0x88, which is "and", white leaves both alone and becomes clear, while black gives black
        // over both and stays black.
        const RGBA onBlack = On(0, brush, source), onWhite = On(0xFF, brush, source);
        if (source.opacity == 0 || (onBlack == kBlack && onWhite == kWhite))
            return kClear;
        return onBlack == kBlack ? onWhite : onBlack;
    }

private:
    RGBA On(int beneath, RGBA brush, RGBA source) const
    {
        const auto channel = [&](int p, int s) {
            int result = 0;
            for (int row = 0; row < 8; ++row) {
                if (fTable >> row & 1)
                    result |= (row & 4 ? p : ~p) & (row & 2 ? s : ~s) & (row & 1 ? beneath : ~beneath);
            }
            return uint8_t(result);
        };
        return {channel(brush.red, source.red), channel(brush.green, source.green), channel(brush.blue, source.blue)};
    }

    uint8_t fTable;
};

} // namespace

void DeviceContext::Save()
{
    // Beyond the limit a save is dropped, which bounds the memory that a long list of saves can
    // take.
    if (fSaved.size() < kMostSaves)
        fSaved.emplace_back(fState, fPlayer.Clip());
}

void DeviceContext::Restore(int32_t level)
{
    // Negative levels count back from the newest save and positive ones up from the oldest. With
    // three saves, -1 picks index 2 and 1 picks index 0; a level of 0 gives -1 and is ignored.
    const int64_t index = level < 0 ? std::ssize(fSaved) + level : int64_t{level} - 1;
    if (index < 0 || index >= std::ssize(fSaved))
        return;
    fState = fSaved[size_t(index)].first;
    fPlayer.SetClip(fSaved[size_t(index)].second);
    // Drops the restored save along with the newer ones, so it has to come after both parts have
    // been taken out.
    fSaved.resize(size_t(index));
}

void DeviceContext::Select(uint32_t index)
{
    if (const auto found = fObjects.find(index); found != fObjects.end())
        Select(found->second);
}

void DeviceContext::Select(const DrawingObject& object)
{
    if (const auto* pen = std::get_if<LogicalPen>(&object))
        fState.pen = *pen;
    else if (const auto* brush = std::get_if<LogicalBrush>(&object))
        fState.brush = *brush;
    else if (const auto* font = std::get_if<LogicalFont>(&object))
        fState.font = *font;
    else if (const auto* region = std::get_if<Region>(&object))
        Clip(region->path, ClipMode::kCopy);
}

TDXMatrix DeviceContext::PageMatrix() const
{
    const TDXMatrix& toPicture = fDevice.toPicture;
    // The mapping is given 72 divided by each scale, so a scale of 0.75 passes 96. Neither scale
    // may be 0.
    return fState.mapping.PageMatrix({72 / toPicture.a, 72 / toPicture.d}).Then(toPicture);
}

TDXFillRule DeviceContext::FillRule() const
{
    return fState.fillMode == kWindingFill ? TDXFillRule::kNonZero : TDXFillRule::kEvenOdd;
}

Ref<Paint> DeviceContext::Mixed(RGBA color) const
{
    const uint32_t mix = fState.mix;
    // These mixes get no paint: they leave things as they are, or depend on what lies beneath.
    // White under "and" changes nothing either.
    if (mix == kMixNothing || mix == kMixNot || mix == kMixXor || (mix == kMixAnd && color == kWhite))
        return {};
    return (mix == kMixBlack ? kBlack : mix == kMixWhite ? kWhite : color).ToPaint();
}

Ref<Paint> DeviceContext::PatternPaint(const LogicalBrush& brush)
{
    const std::tuple source(brush.pattern, fState.textColor, fState.background, fState.mix);
    // The exchange stores the new key even when it differs, so the paint has to be rebuilt below
    // before the next call compares against it.
    if (std::exchange(fPatternSource, source) == source)
        return fPatternPaint;
    // Works on a copy, because the brush may be used again with other colours.
    Bitmap pattern = *brush.pattern;
    if (brush.isMonochrome) {
        for (RGBA& pixel : pattern.pixels)
            pixel = pixel == kBlack ? fState.textColor : fState.background;
    }
    if (fState.mix == kMixAnd)
        pattern.KnockOut(kWhite);
    return fPatternPaint = pattern.ToPattern(kScreenPixel);
}

void DeviceContext::FillShape(const Shape& shape, const LogicalBrush& brush)
{
    if (brush.pattern) {
        fPlayer.Draw(shape, PatternPaint(brush));
    } else if (brush.style == LogicalBrush::kHatched) {
        // The background goes first, or it would cover the hatch lines.
        if (HasBackground())
            fPlayer.Draw(shape, Mixed(fState.background));
        fPlayer.Draw(shape, brush.HatchPaint());
    } else if (brush.style == LogicalBrush::kSolid) {
        fPlayer.Draw(shape, Mixed(brush.color));
    }
}

void DeviceContext::Stroke(const Ref<Path>& path)
{
    if (fState.pen.Is(LogicalPen::kNull))
        return;
    const TDXMatrix matrix = Matrix();
    // The path is in picture space already. The matrix only gives the length of a horizontal unit,
    // which scales the pen: 3 and 4 give 5.
    StrokeStyle stroke = fState.pen.ToStroke(std::hypot(matrix.a, matrix.b), fDevice.pixel);
    stroke.miterLimit = fState.miterLimit;
    fPlayer.Draw({.figure = path, .stroke = stroke}, Mixed(fState.pen.color));
}

void DeviceContext::AddOrPaint(const Ref<Path>& path, bool fill)
{
    // Whatever is added here stands alone, so lines that continue afterwards start a figure of
    // their own.
    fIsFigureOpen = false;
    if (fIsInPath)
        return fPath->Append(*path);
    if (fill)
        FillShape({.figure = path, .rule = FillRule()}, fState.brush);
    Stroke(path);
}

void DeviceContext::DrawFigure(const Ref<Path>& figure)
{
    AddOrPaint(figure->Transformed(Matrix()), true);
}

void DeviceContext::DrawLines(const Ref<Path>& lines)
{
    AddOrPaint(lines->Transformed(Matrix()), false);
}

void DeviceContext::MoveTo(TDXPoint point)
{
    // The position stays in logical coordinates and enters a path only when Continue draws from
    // it.
    fState.position = point;
    fIsFigureOpen = false;
}

void DeviceContext::Continue(const Path& lines)
{
    const TDXMatrix matrix = Matrix();
    const Ref<Path> path = fIsInPath ? fPath : MakeRef<Path>();
    // Inside a path, consecutive calls extend one figure, and only the first moves to the
    // position. Outside, the flag stays false, so each call starts its own path.
    if (!std::exchange(fIsFigureOpen, fIsInPath))
        path->MoveTo(matrix.Apply(fState.position));
    lines.ForEachSegment([&](Path::Verb verb, const TDXPoint* points) {
        if (verb == Path::Verb::kCurve) {
            path->CurveTo(matrix.Apply(points[0]), matrix.Apply(points[1]), matrix.Apply(fState.position = points[2]));
        } else if (verb == Path::Verb::kLine || (verb == Path::Verb::kMove && points[0] != fState.position)) {
            path->LineTo(matrix.Apply(fState.position = points[0]));
        }
    });
    if (!fIsInPath)
        Stroke(path);
}

Ref<Path> DeviceContext::ArcBetween(const TDXRect& box, TDXPoint from, TDXPoint to, ArcEnds ends) const
{
    // The direction is the one that is seen, however the window turns the axes over.
    const TDXMatrix page = PageMatrix();
    const float direction = fState.arcsRunClockwise == (page.a * page.d > 0) ? 1 : -1;
    const float start = AngleOf(box, from), turn = direction * (AngleOf(box, to) - start);
    // The turn is measured in the drawing direction and made positive, then gets its sign back.
    // From a quarter turn to zero, direction 1 sweeps three quarters and direction -1 sweeps minus
    // a quarter. Equal angles give a full turn.
    return Arc(box, start, direction * (turn > 0 ? turn : turn + 2 * kHalfTurn), ends);
}

void DeviceContext::Fill(const Ref<Path>& area)
{
    FillShape({area, Matrix()}, fState.brush);
}

void DeviceContext::FillWith(uint32_t brushIndex, const Ref<Path>& area)
{
    const auto found = fObjects.find(brushIndex);
    if (const auto* brush = found == fObjects.end() ? nullptr : std::get_if<LogicalBrush>(&found->second))
        FillShape({area, Matrix()}, *brush);
}

void DeviceContext::SetPixel(TDXPoint point, RGBA color)
{
    const TDXPoint at = Matrix().Apply(point);
    // The square is sized after mapping, so it stays one device pixel at any scale.
    fPlayer.Draw({Path::Rectangle({at.x, at.y, at.x + fDevice.pixel, at.y + fDevice.pixel})}, color.ToPaint());
}

void DeviceContext::Transfer(Bitmap bitmap, const TDXRect& source, const TDXRect& target, uint32_t code)
{
    const RasterOperation operation(code);
    // Goes through Fill so that patterns and hatches are kept; the cases below see only the
    // brush's plain colour.
    if (operation.CopiesBrush())
        return Fill(Path::Rectangle(target));
    if (!operation.UsesSource()) {
        // Inversions come in pairs that cancel out.
        const RGBA color = operation.Apply(fState.brush.color, kBlack);
        if (!operation.Inverts() && color != kClear)
            fPlayer.Draw({Path::Rectangle(target), Matrix()}, color.ToPaint());
        return;
    }
    // A plain copy skips this step, which would lose partial opacity, since the results of On do
    // not carry the source's.
    if (code != kCopySource) {
        for (RGBA& pixel : bitmap.pixels)
            pixel = operation.Apply(fState.brush.color, pixel);
    }
    fPlayer.Draw(bitmap, source, target, Matrix());
}

void DeviceContext::BeginPath()
{
    fPath = MakeRef<Path>();
    fIsInPath = true;
    fIsFigureOpen = false;
}

void DeviceContext::CloseFigure()
{
    fPath->Close();
    fIsFigureOpen = false;
}

void DeviceContext::PaintPath(bool fill, bool stroke)
{
    // Takes the path and leaves an empty one. With both flags false, this merely ends the path and
    // drops it.
    const Ref<Path> path = std::exchange(fPath, MakeRef<Path>());
    fIsInPath = fIsFigureOpen = false;
    if (fill) {
        // Closing also affects the stroke that follows, so a filled path gets its closing line
        // drawn too.
        path->Close();
        FillShape({.figure = path, .rule = FillRule()}, fState.brush);
    }
    if (stroke)
        Stroke(path);
}

void DeviceContext::ClipToPath(ClipMode mode)
{
    // Has to come before PaintPath, which replaces fPath.
    Clip(Shape{.figure = fPath, .rule = FillRule()}, mode);
    PaintPath(false, false);
}

void DeviceContext::Clip(const Shape& shape, ClipMode mode)
{
    const ClipArea& clip = fPlayer.Clip();
    switch (mode) {
    case ClipMode::kAnd:
        return fPlayer.SetClip(clip.Within(shape));
    case ClipMode::kOr:
        return fPlayer.SetClip(clip.Joined(shape));
    case ClipMode::kSubtract:
        return fPlayer.SetClip(clip.Without(shape));
    case ClipMode::kCopy:
        // Starts from the outer clip and not the current one, so a new clip can be wider than the
        // last but stays within the outer one.
        return fPlayer.SetClip(fState.outerClip.Within(shape));
    case ClipMode::kXor:
        return;
    }
}

} // namespace Metafile
