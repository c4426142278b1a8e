#pragma once

#include "host/postscript/PaintDescription.h"
#include "host/postscript/VRNNativeElement.h"
#include "sdk/postscript/VRNDisplayRecord.h"

/// The record of a path or a text run, with its paint, pen and native form filled in. Without a brush it is a clip.
/// The caller keeps the shape and the brush alive.
class ShapeRecord : public VRNDisplayRecord {
public:
    ShapeRecord(VRNRecordKind kind, const Shape& shape, const Brush* brush);

    /// Maps the shape's figure to the space of the record, in which its segments are given.
    const TDXMatrix& FigureMatrix() const { return fFigureMatrix; }

private:
    TDXMatrix fFigureMatrix;
    VRNNativeElement fNative;
    std::optional<PaintDescription> fPaint;
};
