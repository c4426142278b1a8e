/*
 * Describes how each mode writes its characters, and works out from that how many bits segments
 * take and which version holds them. The kFormats table serves both the cost estimate here and the
 * writing of the bits, so the two agree on the size of a segment.
 */
#include "components/pageitems/eps/qrcode/encoder/QrSegment.h"

#include <array>

namespace {

/// The alphanumeric characters in the order of their values, which for the digits are their numeric values too.
constexpr std::string_view kAlphanumerics = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// Indexed by QrMode, so the order must follow the enum. The widths fit the largest group: 999
// needs 10 bits, and two alphanumerics reach 44 * 45 + 44 = 2024, which needs 11.
constexpr QrModeFormat kFormats[] = {
    {.indicator = 0b0001, .countBits = {10, 12, 14}, .groupLength = 3, .radix = 10, .groupBits = {0, 4, 7, 10}},
    {.indicator = 0b0010, .countBits = {9, 11, 13}, .groupLength = 2, .radix = 45, .groupBits = {0, 6, 11}},
    {.indicator = 0b0100, .countBits = {8, 16, 16}, .groupLength = 1, .radix = 256, .groupBits = {0, 8}},
};

size_t TotalCost(QrSegmentSpan segments, QrCountClass countClass)
{
    size_t bits = 0;
    for (const QrSegment& segment : segments)
        bits += QrSegmentCost(segment, countClass);
    return bits;
}

} // namespace

const QrModeFormat& QrFormatOf(QrMode mode)
{
    return kFormats[int(mode)];
}

QrMode QrClassify(char byte)
{
    // Digits are alphanumerics too, so they have to be tested first to get the more compact mode.
    if (byte >= '0' && byte <= '9')
        return QrMode::kNumeric;
    return kAlphanumerics.find(byte) != std::string_view::npos ? QrMode::kAlphanumeric : QrMode::kEightBit;
}

uint32_t QrCharacterValue(QrMode mode, char byte)
{
    // The cast keeps bytes above 127 positive where char is signed.
    return mode == QrMode::kEightBit ? uint8_t(byte) : uint32_t(kAlphanumerics.find(byte));
}

size_t QrSegmentCost(const QrSegment& segment, QrCountClass countClass)
{
    const QrModeFormat& format = QrFormatOf(segment.mode);
    const size_t fullGroups = segment.bytes.size() / format.groupLength;
    const size_t rest = segment.bytes.size() % format.groupLength;
    // Five digits with a 10-bit count take 4 + 10 + 10 + 7 = 31 bits. An empty segment still costs
    // its indicator and count.
    return kQrModeIndicatorBits + format.countBits[int(countClass)] +
           fullGroups * format.groupBits[format.groupLength] + format.groupBits[rest];
}

std::optional<QrVersion> QrEstimateVersion(QrSegmentSpan segments, QrLevel level)
{
    // Only the width of the character count depends on the version, so three totals serve them
    // all. They are indexed by count class below, so their order matters.
    const std::array bits{TotalCost(segments, QrCountClass::kVersions1To9),
                          TotalCost(segments, QrCountClass::kVersions10To26),
                          TotalCost(segments, QrCountClass::kVersions27To40)};
    for (int number = QrVersion::kFirst; number <= QrVersion::kLast; ++number) {
        const QrVersion version(number);
        if (bits[int(version.CountClass())] <= 8 * size_t(version.DataCodewords(level)))
            return version;
    }
    return std::nullopt;
}
