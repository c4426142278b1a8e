#pragma once

#include "sdk/document/DocumentID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"

/// An anchor of a path with the control points of the segments on either side.
struct XoPathPoint {
    enum Type : int32_t { kSmooth = 0, kCorner = 1 };

    Type type = kCorner;
    XoPoint in;
    XoPoint anchor;
    XoPoint out;

    /// A corner without handles.
    static XoPathPoint Plain(const XoPoint& point) { return {kCorner, point, point, point}; }
    void ReadWrite(IXoStream* stream);
};

/// Receives a path, segment by segment.
class OutlineInfo {
public:
    virtual ~OutlineInfo() = default;

    virtual void MoveTo(const XoPoint& point) = 0;
    virtual void LineTo(const XoPoint& point) = 0;
    virtual void CurveTo(const XoPoint& control1, const XoPoint& control2, const XoPoint& point) = 0;
    virtual void ClosePath() = 0;
};

/// The outline of a path item or frame, or the clipping path of a placed graphic, in inner coordinates. An index out of
/// range throws.
class IPathGeometry : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPATHGEOMETRY;

    virtual int32_t GetSubpathCount() const = 0;
    virtual const std::vector<XoPathPoint>& GetPoints(int32_t subpath) const = 0;
    virtual bool IsSubpathClosed(int32_t subpath) const = 0;
    /// The exact bounds under `matrix`; all 0 without points.
    virtual XoRect GetBounds(const XoMatrix& matrix = {}) const = 0;
    virtual void IterateOutline(OutlineInfo& outline) const = 0;

    virtual void Clear() = 0;
    /// Adds an open subpath without points and answers its index.
    virtual int32_t AddSubpath() = 0;
    virtual void AppendPoint(int32_t subpath, const XoPathPoint& point) = 0;
    virtual void ReplacePoint(int32_t subpath, int32_t index, const XoPathPoint& point) = 0;
    virtual void CloseSubpath(int32_t subpath) = 0;
    virtual void Transform(const XoMatrix& matrix) = 0;
};

/// Appends the outline that it receives to a path geometry.
class PathOutlineInfo final : public OutlineInfo {
public:
    explicit PathOutlineInfo(IPathGeometry* geometry) : fGeometry(geometry) {}

    void MoveTo(const XoPoint& point) override;
    void LineTo(const XoPoint& point) override;
    void CurveTo(const XoPoint& control1, const XoPoint& control2, const XoPoint& point) override;
    void ClosePath() override;

private:
    IPathGeometry* fGeometry;
    int32_t fSubpath = -1;
};
