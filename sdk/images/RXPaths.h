// Utilities for the image editor's clipping paths, whose coordinates are fractions of the image's width and height.
#pragma once

#include "sdk/engine/EngineHandle.h"
#include "sdk/images/ImagesID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/support/ByteReader.h"

/// Receives the segments of a path.
class RXPathCallback {
public:
    virtual void MoveTo(float x, float y) = 0;
    virtual void LineTo(float x, float y) = 0;
    virtual void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) = 0;
    virtual void ClosePath() = 0;

protected:
    ~RXPathCallback() = default;
};

/// Combines outlines, each of which is drawn into it between `BeginSubpath` and `EndSubpath`.
class IRXPathFinder : public IXoUnknown, public RXPathCallback {
public:
    static constexpr XoIID kDefaultIID = IID_IRXPATHFINDER;
    enum class Operation : uint32_t { kExclusiveOr, kUnion, kSubtract, kIntersect };

    /// Starts from an empty area.
    virtual void Start() = 0;
    /// Tells coordinates apart down to 1 / `precision`.
    virtual void SetPrecision(double precision) = 0;
    /// Begins an outline. The flag is the one that the editor stored for it, and means nothing to the stand-in.
    virtual bool BeginSubpath(bool flag) = 0;
    /// Combines the outline with the area so far; false for an unknown operation.
    virtual bool EndSubpath(Operation operation) = 0;
    /// Replays the border of the area, to be filled by the even-odd rule.
    virtual void Deliver(RXPathCallback& callback) = 0;
};

/// A host's own reading of path records. The stand-in has none.
class IRXClippingPathUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IRXCLIPPINGPATHUTILS;

    /// An engine path, with a reference for the caller, or null.
    virtual NEXContainerHandle NewPath(ByteSpan records, uint32_t columns, uint32_t rows) const = 0;
    /// Replays such a path; false when it cannot.
    virtual bool WalkPath(NEXContainerHandle path, RXPathCallback& callback) const = 0;
};
