#pragma once

#include "host/graphics/ColorSpace.h"
#include "host/graphics/Port.h"

#include <array>
#include <cstdint>
#include <vector>

/// Finds the edges along which a polygon meets those that were filled just before it. Two soft edges that each cover
/// half a pixel still let a quarter of the paper through, so a mesh or a contour map would show a net of light lines.
class SeamFinder {
public:
    using Components = std::array<float, kMaxComponents>;

    /// Narrow strips in device space that straddle shared edges, and the colour of the polygon on their far side.
    struct Underlay {
        Ref<Path> strips;
        Components color;
    };

    /// Notes an opaque shape, and answers what to fill before it so that it leaves no seams.
    std::vector<Underlay> Add(const Shape& shape, const Components& color);
    /// Forgets all polygons, since something else may now lie over their edges.
    void Reset();

private:
    struct Edge {
        TDXPoint from;
        TDXPoint to;

        bool operator==(const Edge&) const = default;
    };

    /// Edges by their rounded ends, with the index of each one's polygon, in one array probed in order: the few edges
    /// of each polygon are looked up and noted with no allocation of their own.
    class OpenEdges {
    public:
        static constexpr size_t kAbsent = SIZE_MAX;

        size_t Size() const { return fCount; }
        /// The slot of the edge, or `kAbsent`.
        size_t Find(const Edge& edge) const;
        size_t PolygonAt(size_t slot) const { return fSlots[slot].polygon; }
        void Set(const Edge& edge, size_t polygon);
        void Erase(size_t slot);

    private:
        struct Slot {
            Edge edge;
            size_t polygon = kAbsent;
        };

        size_t Home(const Edge& edge) const;
        void Grow();

        std::vector<Slot> fSlots;
        size_t fCount = 0;
    };

    struct Polygon {
        Components color;
        /// How far a strip may reach into it.
        float depth;
    };

    /// Fills `fEdges` with the shape's edges in device space, curves in short lines, and `fContourEnds` with where each
    /// subpath's edges end; false unless it is a filled path.
    bool Trace(const Shape& shape);
    /// Turns `fEdges` so that the inside is on the same hand of each, and answers the polygon's depth.
    float Orient(TDXFillRule rule);
    /// Turns each subpath whose inside, by the rule, lies on the other hand of its edges. A ring of two subpaths that
    /// run the same way, filled even-odd, has its inside to the left of one and to the right of the other.
    void OrientContours(TDXFillRule rule);

    std::vector<Edge> fEdges;
    std::vector<size_t> fContourEnds;
    std::vector<Polygon> fPolygons;
    /// Edges that have no neighbour yet, with their ends rounded, and the indexes of their polygons.
    OpenEdges fOpenEdges;
};
