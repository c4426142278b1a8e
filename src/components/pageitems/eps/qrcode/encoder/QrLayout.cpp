#include "components/pageitems/eps/qrcode/encoder/QrLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace {

// Square patterns, ring by ring from the centre; '#' is dark. The finder's last ring is its separator.
constexpr std::string_view kFinderRings = "##.#.";
constexpr std::string_view kAlignmentRings = "#.#";
constexpr int kFinderInset = 3;

// Each of these is both a row and a column.
constexpr int kTimingLine = 6;
constexpr int kFormatLine = 8;

constexpr int kFormatBits = 15;
constexpr uint32_t kFormatGenerator = 0x537;
constexpr uint32_t kFormatMask = 0x5412;
constexpr uint32_t kLevelIndicators[] = {0b01, 0b00, 0b11, 0b10};

constexpr int kVersionBits = 18;
constexpr uint32_t kVersionGenerator = 0x1F25;
constexpr int kFirstVersionWithInformation = 7;

struct Position {
    int row;
    int column;
};

/// `data` followed by its BCH check bits.
uint32_t WithCheckBits(uint32_t data, uint32_t generator)
{
    const uint32_t shifted = data << (std::bit_width(generator) - 1);
    uint32_t remainder = shifted;
    while (std::bit_width(remainder) >= std::bit_width(generator))
        remainder ^= generator << (std::bit_width(remainder) - std::bit_width(generator));
    return shifted | remainder;
}

/// Where a bit of the format information goes, counted from the least significant: once in the format column, running
/// down, and once in the format row, running left. Both jump from one finder to the next and skip the timing pattern.
std::array<Position, 2> FormatPositions(int bit, int size)
{
    const auto pastTiming = [](int offset) { return offset < kTimingLine ? offset : offset + 1; };
    const int bitsAfter = kFormatBits - 1 - bit;
    if (bit < 8)
        return {{{pastTiming(bit), kFormatLine}, {kFormatLine, size - 1 - bit}}};
    return {{{size - 1 - bitsAfter, kFormatLine}, {kFormatLine, pastTiming(bitsAfter)}}};
}

} // namespace

QrLayout::QrLayout(QrVersion version) : fSize(version.ModulesPerSide()), fModules(fSize), fFree(fSize)
{
    for (int row = 0; row < fSize; ++row)
        fFree[row] = ~QrMatrix::Row() >> (QrMatrix::kMaxSize - fSize);

    PutFinderPatterns();
    PutAlignmentPatterns(version.AlignmentCenters());
    PutTimingPatterns();
    ReserveFormatAreas();
    if (version.Number() >= kFirstVersionWithInformation)
        PutVersionInformation(version.Number());
}

void QrLayout::PlaceCodewords(ByteSpan codewords)
{
    size_t bit = 0;
    const auto place = [&](int row, int column) {
        if (!fFree[row][column] || bit == 8 * codewords.size())
            return;
        fModules[row][column] = codewords[bit / 8] >> (7 - bit % 8) & 1;
        ++bit;
    };

    bool upwards = true;
    for (int column = fSize - 1; column > 0; column -= 2, upwards = !upwards) {
        if (column == kTimingLine)
            --column;
        for (int step = 0; step < fSize; ++step) {
            const int row = upwards ? fSize - 1 - step : step;
            place(row, column);
            place(row, column - 1);
        }
    }
}

QrMatrix QrLayout::WithFormatInformation(QrLevel level, int mask) const
{
    const uint32_t word = WithCheckBits(kLevelIndicators[int(level)] << 3 | mask, kFormatGenerator) ^ kFormatMask;
    QrMatrix modules = fModules;
    for (int bit = 0; bit < kFormatBits; ++bit)
        for (const Position& position : FormatPositions(bit, fSize))
            modules[position.row][position.column] = word >> bit & 1;
    return modules;
}

void QrLayout::Put(int row, int column, bool dark)
{
    fModules[row][column] = dark;
    fFree[row][column] = false;
}

void QrLayout::PutRings(int centerRow, int centerColumn, std::string_view rings)
{
    const int reach = int(rings.size()) - 1;
    const auto first = [&](int center) { return std::max(center - reach, 0); };
    const auto last = [&](int center) { return std::min(center + reach, fSize - 1); };
    for (int row = first(centerRow); row <= last(centerRow); ++row)
        for (int column = first(centerColumn); column <= last(centerColumn); ++column)
            Put(row, column, rings[std::max(std::abs(row - centerRow), std::abs(column - centerColumn))] == '#');
}

void QrLayout::PutFinderPatterns()
{
    const int farInset = fSize - 1 - kFinderInset;
    PutRings(kFinderInset, kFinderInset, kFinderRings);
    PutRings(kFinderInset, farInset, kFinderRings);
    PutRings(farInset, kFinderInset, kFinderRings);
}

void QrLayout::PutAlignmentPatterns(const std::vector<int>& centers)
{
    // Only the finders are drawn so far, so a centre that is taken lies in one of them.
    for (int row : centers)
        for (int column : centers)
            if (fFree[row][column])
                PutRings(row, column, kAlignmentRings);
}

void QrLayout::PutTimingPatterns()
{
    for (int offset = kFormatLine; offset < fSize - kFormatLine; ++offset) {
        Put(kTimingLine, offset, offset % 2 == 0);
        Put(offset, kTimingLine, offset % 2 == 0);
    }
}

void QrLayout::PutVersionInformation(int number)
{
    const uint32_t word = WithCheckBits(number, kVersionGenerator);
    for (int bit = 0; bit < kVersionBits; ++bit) {
        const int along = bit / 3;
        const int across = fSize - 11 + bit % 3;
        Put(along, across, word >> bit & 1);
        Put(across, along, word >> bit & 1);
    }
}

void QrLayout::ReserveFormatAreas()
{
    for (int bit = 0; bit < kFormatBits; ++bit)
        for (const Position& position : FormatPositions(bit, fSize))
            Put(position.row, position.column, false);
    // The module above the lower area is dark in every symbol.
    Put(fSize - kFormatLine, kFormatLine, true);
}
