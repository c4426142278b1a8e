#include "host/graphics/SeamFinder.h"

#include <algorithm>
#include <bit>
#include <span>

namespace {

/// In pixels. A strip that reaches this far to each side leaves no visible share of any pixel on its edge uncovered.
constexpr float kGreatestDepth = 0.75F;
/// Bounds the memory that a drawing of countless polygons takes.
constexpr size_t kMostOpenEdges = 1 << 18;
/// Bounds the time that finding the inside of each subpath of one fill takes, as edges looked at.
constexpr size_t kMostWindingSteps = 1 << 20;

TDXPoint Rounded(TDXPoint point)
{
    constexpr float kStepsPerPixel = 16;
    // Adding zero turns a negative zero, which would hash differently, into a positive one.
    return {std::rint(point.x * kStepsPerPixel) + 0.F, std::rint(point.y * kStepsPerPixel) + 0.F};
}

float Distance(TDXPoint from, TDXPoint to)
{
    return std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
}

template <class Edges>
double TwiceArea(const Edges& edges)
{
    double twiceArea = 0;
    for (const auto& edge : edges)
        twiceArea += double(edge.from.x) * edge.to.y - double(edge.to.x) * edge.from.y;
    return twiceArea;
}

/// How often the edges wind round the point, counted positive where the inside is on the left of each.
template <class Edges>
int32_t WindingAt(const Edges& edges, double x, double y)
{
    int32_t winding = 0;
    for (const auto& edge : edges) {
        const double side = (edge.to.x - double(edge.from.x)) * (y - edge.from.y) -
                            (x - edge.from.x) * (edge.to.y - double(edge.from.y));
        if (edge.from.y <= y && edge.to.y > y && side > 0)
            ++winding;
        else if (edge.from.y > y && edge.to.y <= y && side < 0)
            --winding;
    }
    return winding;
}

void AddStrip(Path& strips, TDXPoint from, TDXPoint to, float depth)
{
    const float scale = depth / Distance(from, to);
    const float dx = (from.y - to.y) * scale, dy = (to.x - from.x) * scale;
    strips.MoveTo({from.x + dx, from.y + dy});
    strips.LineTo({to.x + dx, to.y + dy});
    strips.LineTo({to.x - dx, to.y - dy});
    strips.LineTo({from.x - dx, from.y - dy});
    strips.Close();
}

/// Calls `lineTo` with the points of a cubic curve in device space, ending with its last. Two fills that share the
/// curve, one along it and one back, get the same points in the opposite order, to the last bit: the steps depend
/// only on the curve's shape, and each point is a sum of pairs of terms that the other order adds the other way round.
template <class LineTo>
void Flatten(const std::array<TDXPoint, 4>& curve, LineTo&& lineTo)
{
    // In pixels: the most by which a step may leave the curve, well inside a strip's depth.
    constexpr float kTolerance = 1.0F / 32;
    constexpr float kMostSteps = 128;
    // The outer points are added first, so that the curve drawn back bends by the same amounts.
    const auto bend = [&](int32_t at) {
        return Distance({}, {(curve[at].x + curve[at + 2].x) - 2 * curve[at + 1].x,
                             (curve[at].y + curve[at + 2].y) - 2 * curve[at + 1].y});
    };
    const float steps =
        std::clamp(std::ceil(std::sqrt(0.75F * std::max(bend(0), bend(1)) / kTolerance)), 1.0F, kMostSteps);
    const auto near = [](float a, float b) { return 3 * a * a * b; };
    for (float i = 1; i < steps; ++i) {
        const float t = i / steps, u = (steps - i) / steps;
        const float ends = u * u * u, far = t * t * t, first = near(u, t), second = near(t, u);
        lineTo({(ends * curve[0].x + far * curve[3].x) + (first * curve[1].x + second * curve[2].x),
                (ends * curve[0].y + far * curve[3].y) + (first * curve[1].y + second * curve[2].y)});
    }
    lineTo(curve[3]);
}

} // namespace

size_t SeamFinder::OpenEdges::Home(const Edge& edge) const
{
    uint64_t hash = std::bit_cast<uint64_t>(edge.from) * 0x9E3779B97F4A7C15 + std::bit_cast<uint64_t>(edge.to);
    hash = (hash ^ hash >> 29) * 0xBF58476D1CE4E5B9;
    return (hash ^ hash >> 32) & (fSlots.size() - 1);
}

size_t SeamFinder::OpenEdges::Find(const Edge& edge) const
{
    if (fSlots.empty())
        return kAbsent;
    for (size_t slot = Home(edge);; slot = (slot + 1) & (fSlots.size() - 1)) {
        if (fSlots[slot].polygon == kAbsent)
            return kAbsent;
        if (fSlots[slot].edge == edge)
            return slot;
    }
}

void SeamFinder::OpenEdges::Set(const Edge& edge, size_t polygon)
{
    if (const size_t found = Find(edge); found != kAbsent) {
        fSlots[found].polygon = polygon;
        return;
    }
    // At most half full, a search meets an empty slot soon.
    if (2 * (fCount + 1) > fSlots.size())
        Grow();
    size_t slot = Home(edge);
    while (fSlots[slot].polygon != kAbsent)
        slot = (slot + 1) & (fSlots.size() - 1);
    fSlots[slot] = {edge, polygon};
    ++fCount;
}

// The slots after it that were placed past where they belong move back, so that no search stops short of them.
void SeamFinder::OpenEdges::Erase(size_t slot)
{
    const size_t mask = fSlots.size() - 1;
    for (size_t next = (slot + 1) & mask; fSlots[next].polygon != kAbsent; next = (next + 1) & mask) {
        const size_t home = Home(fSlots[next].edge);
        // Whether `home` lies cyclically after `slot` and no later than `next`, so that `next` may stay.
        const bool stays = slot < next ? slot < home && home <= next : slot < home || home <= next;
        if (!stays) {
            fSlots[slot] = fSlots[next];
            slot = next;
        }
    }
    fSlots[slot].polygon = kAbsent;
    --fCount;
}

void SeamFinder::OpenEdges::Grow()
{
    std::vector<Slot> old = std::exchange(fSlots, std::vector<Slot>(std::max<size_t>(64, 2 * fSlots.size())));
    fCount = 0;
    for (const Slot& slot : old) {
        if (slot.polygon != kAbsent)
            Set(slot.edge, slot.polygon);
    }
}

std::vector<SeamFinder::Underlay> SeamFinder::Add(const Shape& shape, const Components& color)
{
    // Some producers outline each polygon in its own colour, with a line too thin to hide the seam.
    if (shape.stroke && !fPolygons.empty() && fPolygons.back().color == color)
        return {};
    if (!Trace(shape) || fOpenEdges.Size() + fEdges.size() > kMostOpenEdges) {
        Reset();
        return {};
    }
    const float depth = Orient(shape.rule);
    if (!(depth > 0))
        return {};

    const size_t own = fPolygons.size();
    fPolygons.push_back({color, depth});
    std::vector<Underlay> underlays;
    for (const Edge& edge : fEdges) {
        // A neighbour on the other side runs along the edge the other way.
        const size_t shared = fOpenEdges.Find({Rounded(edge.to), Rounded(edge.from)});
        if (shared == OpenEdges::kAbsent || fOpenEdges.PolygonAt(shared) == own) {
            fOpenEdges.Set({Rounded(edge.from), Rounded(edge.to)}, own);
            continue;
        }
        const Polygon& neighbour = fPolygons[fOpenEdges.PolygonAt(shared)];
        fOpenEdges.Erase(shared);
        if (underlays.empty() || underlays.back().color != neighbour.color)
            underlays.push_back({MakeRef<Path>(), neighbour.color});
        AddStrip(*underlays.back().strips, edge.from, edge.to, std::min(depth, neighbour.depth));
    }
    return underlays;
}

void SeamFinder::Reset()
{
    if (fPolygons.empty())
        return;
    fPolygons.clear();
    // Clearing would keep the slots, and sweep them all each time.
    fOpenEdges = {};
}

bool SeamFinder::Trace(const Shape& shape)
{
    const Path* path = shape.stroke ? nullptr : shape.As<Path>();
    if (!path)
        return false;
    fEdges.clear();
    fContourEnds.clear();
    TDXPoint start, current;
    const auto lineTo = [&](TDXPoint point) {
        if (Rounded(point) != Rounded(current))
            fEdges.push_back({current, point});
        current = point;
    };
    const auto endContour = [&] {
        if (fEdges.size() > (fContourEnds.empty() ? 0 : fContourEnds.back()))
            fContourEnds.push_back(fEdges.size());
    };
    path->ForEachSegment([&](Path::Verb verb, const TDXPoint* points) {
        if (verb == Path::Verb::kCurve) {
            const std::array curve{current, shape.matrix.Apply(points[0]), shape.matrix.Apply(points[1]),
                                   shape.matrix.Apply(points[2])};
            return Flatten(curve, lineTo);
        }
        lineTo(verb == Path::Verb::kLine ? shape.matrix.Apply(*points) : start);
        if (verb != Path::Verb::kLine)
            endContour();
        if (verb == Path::Verb::kMove)
            start = current = shape.matrix.Apply(*points);
    });
    lineTo(start);
    endContour();
    return true;
}

float SeamFinder::Orient(TDXFillRule rule)
{
    if (fContourEnds.size() > 1 && fContourEnds.size() * fEdges.size() <= kMostWindingSteps) {
        OrientContours(rule);
    } else if (TwiceArea(fEdges) < 0) {
        for (Edge& edge : fEdges)
            std::swap(edge.from, edge.to);
    }
    double perimeter = 0;
    for (const Edge& edge : fEdges)
        perimeter += Distance(edge.from, edge.to);
    return perimeter > 0 ? std::min(float(std::abs(TwiceArea(fEdges)) / perimeter), kGreatestDepth) : 0;
}

void SeamFinder::OrientContours(TDXFillRule rule)
{
    // In pixels: how far to each side of an edge its sides are looked at, far less than the gap between two subpaths
    // that a strip could cover, and off an edge of another subpath that runs along it.
    constexpr double kBeside = 1.0 / 512;
    const auto isInside = [&](double x, double y) {
        const int32_t winding = WindingAt(fEdges, x, y);
        return rule == TDXFillRule::kEvenOdd ? winding % 2 != 0 : winding != 0;
    };
    // A contour runs the wrong way where the fill lies to the right of its edges and not to their left; where it lies
    // on both hands or neither, as by an edge that two subpaths share, where its own area says.
    std::vector<bool> turns(fContourEnds.size());
    for (size_t contour = 0, begin = 0; contour < fContourEnds.size(); begin = fContourEnds[contour++]) {
        const std::span<const Edge> own(fEdges.data() + begin, fEdges.data() + fContourEnds[contour]);
        const Edge& probe = *std::max_element(own.begin(), own.end(), [](const Edge& a, const Edge& b) {
            return Distance(a.from, a.to) < Distance(b.from, b.to);
        });
        const double dx = double(probe.to.x) - probe.from.x, dy = double(probe.to.y) - probe.from.y;
        const double scale = kBeside / std::hypot(dx, dy);
        const double x = (double(probe.from.x) + probe.to.x) / 2, y = (double(probe.from.y) + probe.to.y) / 2;
        const bool isLeftInside = isInside(x - dy * scale, y + dx * scale);
        const bool isRightInside = isInside(x + dy * scale, y - dx * scale);
        turns[contour] = isLeftInside == isRightInside ? TwiceArea(own) < 0 : isRightInside;
    }
    for (size_t contour = 0, begin = 0; contour < fContourEnds.size(); begin = fContourEnds[contour++]) {
        if (turns[contour]) {
            for (size_t edge = begin; edge < fContourEnds[contour]; ++edge)
                std::swap(fEdges[edge].from, fEdges[edge].to);
        }
    }
}
