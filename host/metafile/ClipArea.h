#pragma once

#include "host/graphics/Port.h"

namespace Metafile {

/// Where marks may fall: the area that some paths have in common. It starts as everywhere, and is cheap to copy.
class ClipArea {
public:
    /// The shapes are filled paths in picture space.
    ClipArea Within(const Shape& shape) const;
    ClipArea Without(const Shape& shape) const;
    /// Exact where the shape runs the same way round as the paths that it overlaps, as all rectangles do.
    ClipArea Joined(const Shape& shape) const;
    ClipArea Moved(TDXPoint offset) const;

    const std::vector<Shape>& Shapes() const { return *fShapes; }
    /// Whether one is a copy of the other.
    bool operator==(const ClipArea& other) const
    {
        return fShapes == other.fShapes || (fShapes->empty() && other.fShapes->empty());
    }

private:
    static ClipArea Of(std::vector<Shape> shapes);

    std::shared_ptr<const std::vector<Shape>> fShapes = std::make_shared<std::vector<Shape>>();
};

} // namespace Metafile
