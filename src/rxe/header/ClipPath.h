#pragma once

#include "rxe/RXEPathServices.h"

#include <vector>

namespace RXE {

/// The path that the editor marked as the image's clipping path.
class ClipPath {
public:
    struct Point {
        float x = 0;
        float y = 0;

        bool operator==(const Point&) const = default;
    };

    struct Knot {
        Point before;
        Point anchor;
        Point after;
    };

    struct Subpath {
        bool isOpen = false;
        bool flag = false;
        PathOperation operation = PathOperation::kExclusiveOr;
        std::vector<Knot> knots;
    };

    ClipPath() = default;
    explicit ClipPath(Ref<RXEPathServices> services) : fServices(std::move(services)) {}

    /// Replaces the path by that of the editor's path records; false when they are malformed.
    bool ReadPathRecords(ByteSpan records, ImageSize size);
    /// Replays the path, to be filled by the even-odd rule; false when there is none or it cannot be combined.
    bool Replay(RXEPathCallback& callback) const;

private:
    bool NeedsCombining() const;
    bool Combine(RXEPathCallback& callback) const;

    Ref<RXEPathServices> fServices;
    Ref<RXEHostPath> fHostPath;
    std::vector<Subpath> fSubpaths;
};

} // namespace RXE
