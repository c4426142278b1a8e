#pragma once

#include "components/pageitems/eps/qrcode/encoder/QrVersion.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

/// The ways to encode characters. Each mode can hold all that the ones before it can.
enum class QrMode : uint8_t { kNumeric, kAlphanumeric, kEightBit };

/// A stretch of a payload that is encoded in one mode. It points into the payload, which the caller keeps alive.
struct QrSegment {
    QrMode mode;
    std::string_view bytes;

    bool operator==(const QrSegment&) const = default;
};

using QrSegmentSpan = std::span<const QrSegment>;

inline constexpr int kQrModeIndicatorBits = 4;

/// How a mode is written: its characters go in groups, each group as one number.
struct QrModeFormat {
    uint32_t indicator;
    /// The width of the character count in each QrCountClass.
    int countBits[3];
    size_t groupLength;
    uint32_t radix;
    /// The width of a group by the number of characters in it; only a segment's last group can be short.
    int groupBits[4];
};

/// The format of a mode's segments.
const QrModeFormat& QrFormatOf(QrMode mode);

/// The most compact mode that can hold a byte.
QrMode QrClassify(char byte);

/// The number that stands for a byte in a mode that can hold it.
uint32_t QrCharacterValue(QrMode mode, char byte);

/// The bits that a segment takes, with its mode indicator and character count.
size_t QrSegmentCost(const QrSegment& segment, QrCountClass countClass);

/// The smallest version that holds the segments at a level, if any does.
std::optional<QrVersion> QrEstimateVersion(QrSegmentSpan segments, QrLevel level);
