// The plain values that the graphics engine and its clients pass to each other.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

struct TDXPoint {
    float x = 0;
    float y = 0;

    bool operator==(const TDXPoint&) const = default;
};

/// `left` and `top` are the least coordinates, whichever way the axes run.
struct TDXRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    /// The least rectangle that holds this one and the point.
    TDXRect Including(TDXPoint point) const
    {
        return {std::min(left, point.x), std::min(top, point.y), std::max(right, point.x), std::max(bottom, point.y)};
    }
    bool operator==(const TDXRect&) const = default;
};

/// A rectangle of pixels; `right` and `bottom` lie just outside it.
struct TDXIntRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    TDXRect ToRect() const { return {float(left), float(top), float(right), float(bottom)}; }
    bool operator==(const TDXIntRect&) const = default;
};

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty), as in PostScript.
struct TDXMatrix {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    static TDXMatrix Scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }
    static TDXMatrix Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    /// This matrix followed by `next`.
    TDXMatrix Then(const TDXMatrix& next) const
    {
        const TDXPoint origin = next.Apply(TDXPoint{tx, ty});
        return {a * next.a + b * next.c,
                a * next.b + b * next.d,
                c * next.a + d * next.c,
                c * next.b + d * next.d,
                origin.x,
                origin.y};
    }
    TDXPoint Apply(TDXPoint point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    /// The bounds of the mapped rectangle.
    TDXRect Apply(const TDXRect& rect) const
    {
        const TDXPoint corner = Apply(TDXPoint{rect.left, rect.top});
        return TDXRect{corner.x, corner.y, corner.x, corner.y}
            .Including(Apply(TDXPoint{rect.right, rect.top}))
            .Including(Apply(TDXPoint{rect.left, rect.bottom}))
            .Including(Apply(TDXPoint{rect.right, rect.bottom}));
    }
    /// Nothing when the matrix is singular.
    std::optional<TDXMatrix> Inverse() const
    {
        const double determinant = double(a) * d - double(b) * c;
        if (!std::isnormal(determinant))
            return std::nullopt;
        const auto over = [&](double value) { return float(value / determinant); };
        return TDXMatrix{over(d),
                         over(-b),
                         over(-c),
                         over(a),
                         over(double(c) * ty - double(d) * tx),
                         over(double(b) * tx - double(a) * ty)};
    }
    bool operator==(const TDXMatrix&) const = default;
};

/// The values that a colour component or a function's argument may take.
struct TDXRange {
    float low = 0;
    float high = 1;

    /// The value that lies `fraction` of the way from low to high.
    float At(float fraction) const { return low + fraction * (high - low); }
    /// How far from low to high the value lies, held to 0 ... 1.
    float FractionOf(float value) const
    {
        const float fraction = high == low ? 0 : (value - low) / (high - low);
        return fraction > 0 ? std::min(fraction, 1.0f) : 0;
    }
    bool operator==(const TDXRange&) const = default;
};

/// A space that rests on a profile has the family of that profile.
enum class TDXColorFamily : int32_t { kGray, kRGB, kCMYK, kLab, kIndexed, kSeparation, kDeviceN, kNChannel };

enum class TDXFillRule : int32_t { kNonZero, kEvenOdd };
enum class TDXLineCap : int32_t { kButt, kRound, kSquare };
enum class TDXLineJoin : int32_t { kMiter, kRound, kBevel };

/// What a call of `PortOptions` does with its value.
enum class TDXOptionsAction : int32_t { kGet, kSet, kAdd };

/// Bits of a port's options. Ports keep the other bits without heeding them.
inline constexpr uint32_t kTDXPortSmoothText = 0x4;
inline constexpr uint32_t kTDXPortSmoothImages = 0x2;
inline constexpr uint32_t kTDXPortSimulateOverprint = 0x800000;

/// Bits of the flags of a port's `Image`: a mask shows the current paint where its samples are black.
inline constexpr uint32_t kTDXImageIsMask = 0x1;
/// A hint only: ports go by what the image itself says.
inline constexpr uint32_t kTDXImageInterpolates = 0x4;

/// Bits of the mode in which a port shows text.
inline constexpr uint32_t kTDXTextFill = 0x1;
inline constexpr uint32_t kTDXTextStroke = 0x2;
inline constexpr uint32_t kTDXTextClip = 0x4;

/// The colours of a shading that run along the line from `start` to `end`.
struct TDXAxialGeometry {
    TDXPoint start;
    TDXPoint end;
    TDXRange domain;
    bool extendStart = false;
    bool extendEnd = false;
};

/// The colours of a shading that run from one circle to another.
struct TDXRadialGeometry {
    TDXPoint start;
    float startRadius = 0;
    TDXPoint end;
    float endRadius = 0;
    TDXRange domain;
    bool extendStart = false;
    bool extendEnd = false;
};

/// The colours of a shading that are a function of x and y; `matrix` maps the domain into the shading's space.
struct TDXFunctionGeometry {
    TDXMatrix matrix;
    TDXRange xDomain;
    TDXRange yDomain;
};

enum class TDXFunctionType : int32_t { kSampled = 0, kExponential = 1, kCalculator = 3 };

// clang-format off
/// The operators of a PostScript calculator function, in alphabetical order.
enum class TDXOperator : int32_t {
    kAbs, kAdd, kAnd, kAtan, kBitshift, kCeiling, kCopy, kCos, kCvi, kCvr, kDiv, kDup, kEq, kExch, kExp, kFloor, kGe,
    kGt, kIdiv, kIf, kIfelse, kIndex, kLe, kLt, kLn, kLog, kMod, kMul, kNe, kNeg, kNot, kOr, kPop, kRoll, kRound, kSin,
    kSqrt, kSub, kTruncate, kXor
};

/// The PostScript name of each `TDXOperator`.
inline constexpr const char* kTDXOperatorNames[] = {
    "abs", "add", "and", "atan", "bitshift", "ceiling", "copy", "cos", "cvi", "cvr", "div", "dup", "eq", "exch", "exp",
    "floor", "ge", "gt", "idiv", "if", "ifelse", "index", "le", "lt", "ln", "log", "mod", "mul", "ne", "neg", "not",
    "or", "pop", "roll", "round", "sin", "sqrt", "sub", "truncate", "xor"
};
// clang-format on

struct TDXCalculatorItem;
/// The program of a calculator function, or a procedure nested in it.
using TDXCalculatorProcedure = std::vector<TDXCalculatorItem>;

struct TDXCalculatorItem {
    std::variant<int32_t, float, bool, TDXCalculatorProcedure, TDXOperator> value;
};
