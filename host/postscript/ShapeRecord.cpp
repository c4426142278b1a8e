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

} // namespace

ShapeRecord::ShapeRecord(VRNRecordKind kind, const Shape& shape, const Brush* brush)
{
    flags = static_cast<uint32_t>(kind);
    evenOdd = shape.rule == TDXFillRule::kEvenOdd;
    native = &fNative;
    fNative.draw = [&shape, brush](Port& port) { brush ? port.Draw(shape, *brush) : port.ClipTo(shape); };
    if (!brush) {
        flags |= kClipOrMask;
    } else if (shape.stroke) {
        flags |= kStroke;
        stroke = fPaint.emplace(*brush).Get();
        strokeOverprint = brush->compositing.overprint;
        strokeStyle = DescribePen(*shape.stroke, AverageScale(shape.matrix));
    } else {
        flags |= kFill;
        fill = fPaint.emplace(*brush).Get();
        fillOverprint = brush->compositing.overprint;
    }
}
