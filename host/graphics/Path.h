#pragma once

#include "host/graphics/EngineObject.h"
#include "sdk/engine/EngineTypes.h"

/// Lines and cubic curves. A path that has been handed to a port is shared, and must not be changed any more.
class Path : public EngineObject {
public:
    enum class Verb : uint8_t { kMove, kLine, kCurve, kClose };

    static Ref<Path> Rectangle(const TDXRect& rect);

    void MoveTo(TDXPoint point);
    /// Without a current point a line or curve starts a subpath where it ends.
    void LineTo(TDXPoint point);
    void CurveTo(TDXPoint control1, TDXPoint control2, TDXPoint end);
    void Close();
    void AddRectangle(const TDXRect& rect);
    /// Adds the subpaths of another path, mapped by the matrix.
    void Append(const Path& other, const TDXMatrix& matrix = {});

    bool IsEmpty() const { return fVerbs.empty(); }
    bool HasCurves() const { return std::find(fVerbs.begin(), fVerbs.end(), Verb::kCurve) != fVerbs.end(); }
    /// The bounds of all points, control points too.
    TDXRect Bounds() const;
    /// The mapped path when that is one upright rectangle, else nothing.
    std::optional<TDXRect> AsRectangle(const TDXMatrix& matrix) const;
    /// A mapped copy.
    Ref<Path> Transformed(const TDXMatrix& matrix) const;

    /// Calls `visit(verb, points)` for each segment: one point for a move or a line, three for a curve.
    template <class Visitor>
    void ForEachSegment(Visitor&& visit) const
    {
        const TDXPoint* points = fPoints.data();
        for (const Verb verb : fVerbs) {
            visit(verb, points);
            points += verb == Verb::kCurve ? 3 : verb == Verb::kClose ? 0 : 1;
        }
    }

private:
    void Add(Verb verb, std::initializer_list<TDXPoint> points);

    std::vector<Verb> fVerbs;
    std::vector<TDXPoint> fPoints;
};

struct StrokeStyle {
    float width = 1;
    TDXLineCap cap = TDXLineCap::kButt;
    TDXLineJoin join = TDXLineJoin::kMiter;
    float miterLimit = 10;
    std::vector<float> dashes = {};
    float dashPhase = 0;

    bool operator==(const StrokeStyle&) const = default;
};
