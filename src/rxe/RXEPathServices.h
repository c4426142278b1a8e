#pragma once

#include "rxe/RXEObject.h"
#include "rxe/RXEPathCallback.h"
#include "rxe/RXETypes.h"
#include "sdk/support/ByteReader.h"

namespace RXE {

/// How a subpath combines with those before it.
enum class PathOperation : uint32_t { kExclusiveOr = 0, kUnion = 1, kSubtract = 2, kIntersect = 3 };

/// One combination of subpaths by the host. Each outline is drawn into it between `BeginSubpath` and `EndSubpath`.
class RXEPathFinder : public RXEObject, public RXEPathCallback {
public:
    /// Starts the combination, which tells coordinates apart down to 1 / `precision`.
    virtual void Start(double precision) = 0;
    /// Begins an outline, with the flag that the editor stored for it; false ends the combination.
    virtual bool BeginSubpath(bool flag) = 0;
    /// Combines the outline with the result so far; false ends the combination.
    virtual bool EndSubpath(PathOperation operation) = 0;
    /// Replays the result.
    virtual void Deliver(RXEPathCallback& callback) = 0;
};

/// A clipping path that the host has built from the editor's path records.
class RXEHostPath : public RXEObject {
public:
    /// Replays the path; false when the host cannot.
    virtual bool Walk(RXEPathCallback& callback) = 0;
};

/// What a host may do for clipping paths. A reader works without it, but for paths that need combining.
class RXEPathServices : public RXEObject {
public:
    /// The host's own reading of the path records, or none to leave them to the reader.
    virtual Ref<RXEHostPath> NewHostPath(ByteSpan records, ImageSize size) = 0;
    /// A new combination, or none when the host has no path finder.
    virtual Ref<RXEPathFinder> NewPathFinder() = 0;
};

} // namespace RXE
