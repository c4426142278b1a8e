// How a device context sizes, turns, spaces and aligns text.
#include "host/metafile/windows/DeviceContext.h"

namespace Metafile {

namespace {

// `kCenter` holds the bit of `kRight`, and `kBaseline` that of `kBottom`, so a plain bit test
// would confuse them. Mask with the wider value and compare for equality: 0x2 is right, 0x6 is
// centre.
enum Alignment : uint32_t {
    kUsesPosition = 0x1,
    kRight = 0x2,
    kCenter = 0x6,
    kBottom = 0x8,
    kBaseline = 0x18,
};

/// The em, in points, of a font that states no height.
constexpr float kDefaultSize = 12;

} // namespace

// Scales ems first and turns them afterwards. The size comes from the lengths of the matrix's
// rows, so a turned or mirrored mapping still gives positive sizes.
TDXMatrix DeviceContext::EmMatrix() const
{
    const LogicalFont& font = fState.font;
    const Typeface::Metrics metrics = font.typeface.GetMetrics();
    const TDXMatrix page = PageMatrix(), matrix = Matrix();
    // With an ascent and descent that add up to 1.2, a height of 12 gives an em of 10, as does a
    // height of -10. A height of 0 gives 0 and so falls back to `kDefaultSize`, which is in points
    // already and skips the mapping.
    const float em = font.height < 0 ? -font.height : font.height / (metrics.ascent + metrics.descent);
    const float height = em > 0 ? em * std::hypot(matrix.c, matrix.d) : kDefaultSize;
    const float width = std::abs(font.width) * std::hypot(matrix.a, matrix.b) / metrics.averageWidth;

    // A window that turns an axis over leaves the letters readable, and changes only the sense of the escapement.
    const float worldAngle = page.a < 0 ? std::atan2(-matrix.b, -matrix.a) : std::atan2(matrix.b, matrix.a);
    // A stored 900 is 90 degrees. The sign flips when exactly one axis of the page is turned over.
    const float escapement = font.escapement / 10 * kDegree * (page.a * page.d < 0 ? -1.0F : 1.0F);
    return TDXMatrix::Scaling(width > 0 ? width : height, -height).Then(Rotation(worldAngle - escapement));
}

Lettering DeviceContext::LayOut(const TextRecord& text, const TDXMatrix& emMatrix) const
{
    const TDXMatrix matrix = Matrix();
    // The size of a logical unit in ems: a unit of 0.75 points and an em of 12 points give 0.0625,
    // so an advance of 8 becomes half an em.
    const TDXPoint unit{std::hypot(matrix.a, matrix.b) / std::hypot(emMatrix.a, emMatrix.b),
                        std::hypot(matrix.c, matrix.d) / std::hypot(emMatrix.c, emMatrix.d)};
    Lettering lettering(fState.font.typeface);
    auto advance = text.advances.begin();
    for (const Character& character : text.characters) {
        // Glyph indexes mean something only in the very font that the picture was made with.
        const float own = text.options & TextRecord::kGlyphIndexes ? 0 : lettering.Add(character.code);
        // Recorded advances replace the font's own width and the character spacing. These two
        // serve when there are no advances or the list has run out.
        if (advance == text.advances.end())
            lettering.Advance({own + fState.characterSpacing * unit.x, 0});
        // A character of two bytes or units uses up two advances, which add up. The iterator runs
        // on through the whole text.
        for (size_t i = 0; i < character.length && advance != text.advances.end(); ++i, ++advance)
            lettering.Advance({advance->x * unit.x, advance->y * unit.y});
    }
    return lettering;
}

TDXPoint DeviceContext::AlignmentOffset(const Lettering& lettering) const
{
    const uint32_t across = fState.textAlignment & kCenter, down = fState.textAlignment & kBaseline;
    const Typeface::Metrics metrics = fState.font.typeface.GetMetrics();
    // A centred text 5 ems long starts at -2.5.
    const float share = across == kCenter ? 0.5F : across == kRight ? 1 : 0;
    return {-share * lettering.Pen().x, down == kBaseline ? 0 : down == kBottom ? metrics.descent : -metrics.ascent};
}

void DeviceContext::MovePast(TDXPoint distance)
{
    const uint32_t across = fState.textAlignment & kCenter;
    const float sense = across == kCenter ? 0 : across == kRight ? -1 : 1;
    // The distance is in picture space but the position is logical, hence the inverse. A matrix
    // without one leaves the distance as it is.
    const TDXPoint step = MapDistance(Matrix().Inverse().value_or(TDXMatrix{}), distance);
    MoveTo({fState.position.x + sense * step.x, fState.position.y + sense * step.y});
}

void DeviceContext::DrawText(const TextRecord& text)
{
    const SavedClip savedClip(fPlayer);
    // This box is filled whatever the background mode, and before the letters, which must lie on
    // it.
    if (text.options & TextRecord::kOpaque)
        fPlayer.Draw({Path::Rectangle(text.box), Matrix()}, fState.background.ToPaint());
    if (text.options & TextRecord::kClipped)
        Clip(Path::Rectangle(text.box), ClipMode::kAnd);

    const bool usesPosition = fState.textAlignment & kUsesPosition;
    const TDXMatrix emMatrix = EmMatrix();
    const Lettering lettering = LayOut(text, emMatrix);
    const TDXPoint offset = AlignmentOffset(lettering);
    const TDXPoint origin = Matrix().Apply(usesPosition ? fState.position : text.origin);
    // The alignment offset is in ems, so it has to come before the scaling and turning; the origin
    // is in picture space and comes last.
    const TDXMatrix placement =
        TDXMatrix::Translation(offset.x, offset.y).Then(emMatrix).Then(TDXMatrix::Translation(origin.x, origin.y));

    if (HasBackground() && !fIsInPath && lettering.Pen().x != 0) {
        const Typeface::Metrics metrics = fState.font.typeface.GetMetrics();
        fPlayer.Draw({Path::Rectangle({0, -metrics.descent, lettering.Pen().x, metrics.ascent}), placement},
                     fState.background.ToPaint());
    }
    // Path outlines are stored in picture space, so the shape's matrix is applied before they are
    // added.
    for (const Shape& shape : lettering.Shapes(placement)) {
        if (fIsInPath)
            AddOrPaint(shape.Outline()->Transformed(shape.matrix), true);
        else
            fPlayer.Draw(shape, fState.textColor.ToPaint());
    }
    if (usesPosition)
        MovePast(MapDistance(emMatrix, lettering.Pen()));
}

} // namespace Metafile
