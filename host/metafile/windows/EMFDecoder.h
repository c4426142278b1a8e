#pragma once

#include "host/metafile/windows/DeviceContext.h"

namespace Metafile {

// clang-format off
enum class EMFRecord : uint32_t {
    kHeader = 1, kEnd = 14, kSave = 33, kRestore = 34,

    kWindowExtent = 9, kWindowOrigin = 10, kViewportExtent = 11, kViewportOrigin = 12, kMapMode = 17,
    kScaleViewport = 31, kScaleWindow = 32, kSetWorld = 35, kModifyWorld = 36,

    kBackgroundMode = 18, kFillMode = 19, kMix = 20, kTextAlignment = 22, kTextColor = 24, kBackgroundColor = 25,
    kArcDirection = 57, kMiterLimit = 58,

    kSelect = 37, kCreatePen = 38, kCreateBrush = 39, kDelete = 40, kCreateFont = 82, kCreateMonochromeBrush = 93,
    kCreateDIBBrush = 94, kCreateExtendedPen = 95,

    kOffsetClip = 26, kKeepClip = 28, kExcludeClip = 29, kIntersectClip = 30, kFillRegion = 71, kPaintRegion = 74,
    kClipToRegion = 75,

    kBeginPath = 59, kEndPath = 60, kCloseFigure = 61, kFillPath = 62, kFillAndStrokePath = 63, kStrokePath = 64,
    kClipToPath = 67, kAbortPath = 68,

    kBeziers = 2, kPolygon = 3, kPolyline = 4, kBeziersTo = 5, kPolylineTo = 6, kPolylines = 7, kPolygons = 8,
    kSegments = 56,
    kBeziers16 = 85, kPolygon16 = 86, kPolyline16 = 87, kBeziersTo16 = 88, kPolylineTo16 = 89, kPolylines16 = 90,
    kPolygons16 = 91, kSegments16 = 92,

    kPixel = 15, kMoveTo = 27, kAngleArc = 41, kEllipse = 42, kRectangle = 43, kRoundRectangle = 44, kArc = 45,
    kChord = 46, kPie = 47, kLineTo = 54, kArcTo = 55,

    kByteText = 83, kWideText = 84, kSmallText = 108,

    kTransfer = 76, kStretchTransfer = 77, kDIBToDevice = 80, kStretchDIB = 81, kBlend = 114, kKeyedTransfer = 116,
};
// clang-format on

/// Turns the records of an EMF into calls on a device context.
class EMFDecoder {
public:
    /// Puts the stock objects into the context.
    explicit EMFDecoder(DeviceContext& context);

    /// Plays one record, and does nothing for one that it does not know. The reader holds the whole record, from
    /// whose start its offsets count, and stands at the parameters.
    void Play(EMFRecord record, ByteReader& in);

private:
    void PlayMapping(EMFRecord record, ByteReader& in);
    void PlaySetting(EMFRecord record, ByteReader& in);
    void PlayObject(EMFRecord record, ByteReader& in);
    void PlayArea(EMFRecord record, ByteReader& in);
    void PlayPath(EMFRecord record, ByteReader& in);
    void PlayFigure(EMFRecord record, ByteReader& in);
    void PlayText(EMFRecord record, ByteReader& in);
    void PlayBitmap(EMFRecord record, ByteReader& in);

    template <class Coordinate>
    void PlayPoints(EMFRecord record, ByteReader& in);
    void PlaySegments(std::span<const TDXPoint> points, ByteSpan kinds);
    void PlayTransfer(EMFRecord record, ByteReader& in);
    Ref<Path> ReadArc(ByteReader& in, ArcEnds ends) const;
    std::vector<Character> ReadCharacters(ByteReader& in, uint32_t count, bool wide) const;

    DeviceContext& fContext;
    DeviceContext::State& fState;
};

} // namespace Metafile
