#pragma once

#include "sdk/document/IPathGeometry.h"
#include "sdk/objects/InterfacePtr.h"

#include <optional>

/// Turns the segments of one path record into the anchors of a path item. An anchor is appended only when the segment
/// after it has told its second handle.
class PathBuilder {
public:
    /// Empties the item's path.
    explicit PathBuilder(const UIDRef& item);

    void MoveTo(const XoPoint& point);
    void LineTo(const XoPoint& point);
    void CurveTo(const XoPoint& control1, const XoPoint& control2, const XoPoint& point);
    void ClosePath();
    /// Ends the last subpath; that of a clip is closed.
    void Finish(bool isClip);

private:
    /// Makes sure that a segment has an open subpath to go to.
    void BeginSegment();
    XoPathPoint CurrentAsCorner() const;
    void FinishSubpath();

    const InterfacePtr<IPathGeometry> fGeometry;
    std::optional<int32_t> fSubpath;
    XoPoint fStart;
    XoPoint fCurrent;
    bool fHasSegments = false;
    /// Whether the subpath goes anywhere from its start.
    bool fHasLength = false;
    /// The handle with which a curve arrived at the current point.
    std::optional<XoPoint> fPendingIn;
};
