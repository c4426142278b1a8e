/*
 * Passes shapes and bitmaps to the port, after dropping those that have nothing to show or lie out
 * of reach. A clip set on the player gets to the port only when the next mark is drawn, so a clip
 * that is replaced before then costs the port nothing.
 */
#include "host/metafile/Player.h"

#include "host/metafile/Outlines.h"

namespace Metafile {

namespace {

/// Whether all of the shape lies at coordinates that a port can work with.
bool IsWithinReach(const Shape& shape)
{
    constexpr float kReach = 1e7;
    // Comparisons with NaN are false, so a coordinate that is not a number counts as out of reach.
    const auto reaches = [&](TDXPoint point) {
        const TDXPoint mapped = shape.matrix.Apply(point);
        return std::abs(mapped.x) < kReach && std::abs(mapped.y) < kReach;
    };
    bool within = !shape.stroke || reaches({shape.stroke->width, shape.stroke->width});
    if (const GlyphRun* run = shape.As<GlyphRun>()) {
        for (const Glyph& glyph : run->Glyphs())
            within = within && reaches(glyph.origin) && reaches(run->MatrixOf(glyph).Apply(TDXPoint{1, 1}));
        return within;
    }
    shape.Outline()->ForEachSegment([&](Path::Verb verb, const TDXPoint* points) {
        const int count = verb == Path::Verb::kCurve ? 3 : verb == Path::Verb::kClose ? 0 : 1;
        within = within && std::all_of(points, points + count, reaches);
    });
    return within;
}

} // namespace

void Player::Draw(const Shape& shape, const Ref<Paint>& paint)
{
    const Path* path = shape.As<Path>();
    if (!paint || (path && path->IsEmpty()) || !IsWithinReach(shape))
        return;
    ApplyClip();
    fPort.Draw(shape, {paint});
}

void Player::Draw(const Bitmap& bitmap, const TDXRect& source, const TDXRect& target, const TDXMatrix& matrix)
{
    const Ref<Image> image = bitmap.ToImage(InOrder(source));
    // Unlike the line above, this takes the source as given: swapped sides make the scale
    // negative, which is what mirrors the bitmap.
    const TDXMatrix placement = MapOnto(source, target).Then(matrix);
    if (!image || !IsWithinReach({image, placement}))
        return;
    ApplyClip();
    fPort.Draw(image, placement, {});
}

void Player::ApplyClip()
{
    if (fClip == fAppliedClip)
        return;
    // emplace ends the former scope before it saves the port again. That order takes the old clip
    // away first; otherwise the new one would only narrow it.
    fClipScope.emplace(fPort);
    fAppliedClip = fClip;
    // A clip shape out of reach becomes an empty path, which lets nothing through.
    for (const Shape& shape : fClip.Shapes())
        fPort.ClipTo(IsWithinReach(shape) ? shape : Shape{MakeRef<Path>()});
}

} // namespace Metafile
