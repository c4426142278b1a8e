#include "host/postscript/ShapeRecord.h"

#include "host/postscript/GeometryConversion.h"

namespace {

VRNStrokeStyle DescribePen(const StrokeStyle& pen, float scale)
{
    VRNStrokeStyle style{.width = pen.width * scale,
                         .cap = static_cast<uint32_t>(pen.cap),
                         .join = static_cast<uint32_t>(pen.join),
                         .miterLimit = pen.miterLimit,
                         .dashCount = static_cast<uint32_t>(std::min(pen.dashes.size(), VRNStrokeStyle::kMaxDashes)),
                         .dashPhase = pen.dashPhase * scale};
    for (size_t i = 0; i < style.dashCount; ++i)
        style.dashes[i] = pen.dashes[i] * scale;
    return style;
}

/// Whether the matrix maps a round pen to a round pen: it turns, mirrors and scales alike in every direction.
bool KeepsCirclesRound(const TDXMatrix& m)
{
    constexpr float kTolerance = 1e-4F;
    const float across = m.a * m.a + m.b * m.b, down = m.c * m.c + m.d * m.d;
    return std::abs(across - down) <= kTolerance * across && std::abs(m.a * m.c + m.b * m.d) <= kTolerance * across;
}

} // namespace

ShapeRecord::ShapeRecord(VRNRecordKind kind, const Shape& shape, const Brush* brush)
{
    flags = static_cast<uint32_t>(kind);
    evenOdd = shape.rule == TDXFillRule::kEvenOdd;
    native = &fNative;
    fFigureMatrix = shape.matrix;
    fNative.draw = [&shape, brush](Port& port) { brush ? port.Draw(shape, *brush) : port.ClipTo(shape); };
    if (!brush) {
        flags |= kClipOrMask;
    } else if (shape.stroke) {
        flags |= kStroke;
        stroke = fPaint.emplace(*brush).Get();
        strokeOverprint = brush->compositing.overprint;
        // A pen that the matrix stretches or skews has no width in default space: the path stays in its own space,
        // and the record's matrix takes it, and the pen with it, to default space.
        const bool keepsOwnSpace =
            kind == VRNRecordKind::kPath && !KeepsCirclesRound(shape.matrix) && shape.matrix.Inverse();
        if (keepsOwnSpace) {
            matrix = ToVRN(shape.matrix);
            fFigureMatrix = {};
        }
        strokeStyle = DescribePen(*shape.stroke, keepsOwnSpace ? 1 : AverageScale(shape.matrix));
    } else {
        flags |= kFill;
        fill = fPaint.emplace(*brush).Get();
        fillOverprint = brush->compositing.overprint;
    }
}
