/*
 * Measures a drawing as it is played and hands each call on unchanged to the appended ports. A
 * stack of levels, the page at the bottom and one more for each open clip or group, holds the area
 * still visible and the box painted so far. Marks are cut to the top level, and closing a level
 * merges its box into the one below, so pushes and pops must balance. Work adds up as multiples of
 * the page's area.
 */
#include "host/svg/PageSurvey.h"

namespace {

double AreaOf(const TDXRect& rect)
{
    return double(rect.Width()) * rect.Height();
}

TDXRect BoundsOf(const Shape& shape)
{
    const TDXRect figure = shape.Outline()->Bounds();
    float reach = 0;
    if (shape.stroke) {
        const bool mitres = shape.stroke->join == TDXLineJoin::kMiter;
        // A mitre's tip can reach half the limit times the width: width 2 with limit 10 gives 10.
        // Other joins take the whole width, which leaves room for square caps.
        reach = shape.stroke->width * std::max(1.0f, mitres ? shape.stroke->miterLimit / 2 : 0);
    }
    return shape.matrix.Apply(
        TDXRect{figure.left - reach, figure.top - reach, figure.right + reach, figure.bottom + reach});
}

/// A thin stroke covers little of its bounds.
double EstimateArea(const Shape& shape, const TDXRect& bounds)
{
    if (!shape.stroke)
        return AreaOf(bounds);
    const double width = shape.stroke->width * std::hypot(shape.matrix.a, shape.matrix.b);
    // For bounds of 100 by 100 and a stroke 1 wide this gives 200, not 10,000.
    return std::min(AreaOf(bounds), width * (bounds.Width() + bounds.Height()));
}

} // namespace

PageSurvey::PageSurvey(const TDXRect& page) : fLevels{{page}} {}

void PageSurvey::PaintShape(const Shape& shape, const Brush& brush)
{
    const TDXRect bounds = Visible(BoundsOf(shape));
    const double area = EstimateArea(shape, bounds);
    NotePainted(bounds);
    NoteWork(area);
    fHasTransparency |= brush.compositing.opacity < 1;
    if (const auto* pattern = brush.paint->As<TilingPattern>())
        SurveyPart(*pattern->cell, pattern->bounds, area);
    MultiplexPort::PaintShape(shape, brush);
}

void PageSurvey::PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing)
{
    const TDXRect bounds = Visible(BoundsOf({image, matrix}));
    NotePainted(bounds);
    NoteWork(AreaOf(bounds));
    fHasTransparency |= compositing.opacity < 1;
    MultiplexPort::PaintImage(image, matrix, compositing);
}

void PageSurvey::PushClip(const Shape& shape)
{
    fLevels.push_back({Visible(BoundsOf(shape))});
    // An image's own opacity arrives as a clip.
    fHasTransparency |= shape.As<Image>() != nullptr;
    MultiplexPort::PushClip(shape);
}

void PageSurvey::PopClip()
{
    PopLevel();
    MultiplexPort::PopClip();
}

void PageSurvey::PushGroup(const Group& group)
{
    const TDXRect visible = Visible(group.matrix.Apply(group.bounds));
    // The index is taken before the slot is added, so an inner group, which ends first, still
    // fills the slot after its outer group's.
    fLevels.push_back({.visible = visible, .groupIndex = fGroupExtents.size()});
    fGroupExtents.push_back(visible);
    fHasTransparency |= group.opacity < 1 || group.mask || group.blendMode != BlendMode::kNormal;
    if (group.mask)
        SurveyPart(*group.mask, group.bounds, AreaOf(visible));
    MultiplexPort::PushGroup(group);
}

void PageSurvey::PopGroup()
{
    const Level group = PopLevel();
    fGroupExtents[group.groupIndex] = group.painted.value_or(TDXRect());
    NoteWork(AreaOf(fGroupExtents[group.groupIndex]));
    MultiplexPort::PopGroup();
}

TDXRect PageSurvey::Visible(const TDXRect& rect) const
{
    // A rectangle wholly outside is clamped to one without width or height at the edge, so its
    // area is 0.
    const TDXRect& visible = fLevels.back().visible;
    const auto x = [&](float value) { return std::clamp(value, visible.left, visible.right); };
    const auto y = [&](float value) { return std::clamp(value, visible.top, visible.bottom); };
    return {x(rect.left), y(rect.top), x(rect.right), y(rect.bottom)};
}

void PageSurvey::NotePainted(const TDXRect& rect)
{
    std::optional<TDXRect>& painted = fLevels.back().painted;
    painted = painted.value_or(rect).Including({rect.left, rect.top}).Including({rect.right, rect.bottom});
}

void PageSurvey::NoteWork(double area)
{
    // The test also keeps an empty page from dividing 0 by 0. On a page of 100 by 200, an area of
    // 10,000 adds 0.5.
    if (area > 0)
        fOverdraw += area / AreaOf(fLevels.front().visible);
}

/// Counts a pattern's cell or a mask that is laid over that much of the page.
void PageSurvey::SurveyPart(const DisplayList& part, const TDXRect& bounds, double area)
{
    // The part is measured against its own bounds: a cell covered 3 times over and laid on an area
    // of 5,000 counts as 15,000. Patterns within it go the same way, so nesting multiplies.
    const auto survey = MakeRef<PageSurvey>(bounds);
    part.Play(*survey);
    NoteWork(area * survey->fOverdraw);
    fHasTransparency |= survey->fHasTransparency;
}

PageSurvey::Level PageSurvey::PopLevel()
{
    const Level level = fLevels.back();
    fLevels.pop_back();
    // This comes after the pop, so that the box goes to the enclosing level.
    if (level.painted)
        NotePainted(*level.painted);
    return level;
}
