#pragma once

#include "host/metafile/windows/DeviceContext.h"

#include <set>

namespace Metafile {

// clang-format off
enum class WMFRecord : uint16_t {
    kEnd = 0x0000, kSave = 0x001E, kRestore = 0x0127,

    kMapMode = 0x0103, kWindowOrigin = 0x020B, kWindowExtent = 0x020C, kViewportOrigin = 0x020D,
    kViewportExtent = 0x020E, kOffsetWindow = 0x020F, kOffsetViewport = 0x0211, kScaleWindow = 0x0410,
    kScaleViewport = 0x0412,

    kBackgroundMode = 0x0102, kMix = 0x0104, kFillMode = 0x0106, kCharacterSpacing = 0x0108, kTextAlignment = 0x012E,
    kBackgroundColor = 0x0201, kTextColor = 0x0209,

    kCreatePalette = 0x00F7, kSelect = 0x012D, kCreateDIBBrush = 0x0142, kDelete = 0x01F0, kCreateDeviceBrush = 0x01F9,
    kCreatePen = 0x02FA, kCreateFont = 0x02FB, kCreateBrush = 0x02FC, kCreateRegion = 0x06FF,

    kSelectClip = 0x012C, kOffsetClip = 0x0220, kExcludeClip = 0x0415, kIntersectClip = 0x0416,

    kPaintRegion = 0x012B, kLineTo = 0x0213, kMoveTo = 0x0214, kFillRegion = 0x0228, kPolygon = 0x0324,
    kPolyline = 0x0325, kEllipse = 0x0418, kRectangle = 0x041B, kPixel = 0x041F, kPolygons = 0x0538,
    kRoundRectangle = 0x061C, kArc = 0x0817, kPie = 0x081A, kChord = 0x0830,

    kText = 0x0521, kExtendedText = 0x0A32,

    kBrushTransfer = 0x061D, kTransfer = 0x0940, kStretchTransfer = 0x0B41, kDIBToDevice = 0x0D33, kStretchDIB = 0x0F43,
};
// clang-format on

/// Most records give y before x.
TDXPoint ReadReversedPoint(ByteReader& in);

/// Turns the records of a WMF into calls on a device context.
class WMFDecoder {
public:
    explicit WMFDecoder(DeviceContext& context) : fContext(context), fState(context.Current()) {}

    /// Plays one record from its parameters, and does nothing for one that it does not know.
    void Play(WMFRecord record, ByteReader& in);

private:
    void PlayMapping(WMFRecord record, ByteReader& in);
    void PlaySetting(WMFRecord record, ByteReader& in);
    void PlayObject(WMFRecord record, ByteReader& in);
    void PlayArea(WMFRecord record, ByteReader& in);
    void PlayFigure(WMFRecord record, ByteReader& in);
    void PlayText(WMFRecord record, ByteReader& in);
    void PlayBitmap(WMFRecord record, ByteReader& in);

    /// A new object takes the lowest index that is free.
    void Create(DrawingObject object);
    /// Null when the index names no region.
    Ref<Path> FindRegion(uint32_t index) const;
    Ref<Path> ReadArc(ByteReader& in, ArcEnds ends) const;

    DeviceContext& fContext;
    DeviceContext::State& fState;
    std::set<uint32_t> fFreedIndexes;
};

} // namespace Metafile
