/*
 * Answers questions about a QR symbol's capacity and layout from one constant table with a row for
 * each version. The codeword and block accessors find their row through CharacteristicsOf, and
 * those that take a level pick a column by it. The count class and the alignment centres are
 * worked out instead, the centres from the side length and the step in the table.
 */
#include "components/pageitems/eps/qrcode/encoder/QrVersion.h"

#include <cstdint>

namespace {

// The index into both arrays is the QrLevel as a number, so the columns must keep the order of its
// enumerators. What totalCodewords has beyond dataCodewords is error correction: version 5 at kQ
// has 134 - 62 = 72 such codewords, 18 for each of its 4 blocks.
struct Characteristics {
    uint16_t totalCodewords;
    uint16_t dataCodewords[4];
    uint16_t blocks[4];
    /// The distance between alignment centres. Only the gap next to the timing pattern may differ from it.
    uint16_t alignmentStep;
};

constexpr Characteristics kVersions[QrVersion::kLast] = {
    {26, {19, 16, 13, 9}, {1, 1, 1, 1}, 0},                 // 1
    {44, {34, 28, 22, 16}, {1, 1, 1, 1}, 12},               // 2
    {70, {55, 44, 34, 26}, {1, 1, 2, 2}, 16},               // 3
    {100, {80, 64, 48, 36}, {1, 2, 2, 4}, 20},              // 4
    {134, {108, 86, 62, 46}, {1, 2, 4, 4}, 24},             // 5
    {172, {136, 108, 76, 60}, {2, 4, 4, 4}, 28},            // 6
    {196, {156, 124, 88, 66}, {2, 4, 6, 5}, 16},            // 7
    {242, {194, 154, 110, 86}, {2, 4, 6, 6}, 18},           // 8
    {292, {232, 182, 132, 100}, {2, 5, 8, 8}, 20},          // 9
    {346, {274, 216, 154, 122}, {4, 5, 8, 8}, 22},          // 10
    {404, {324, 254, 180, 140}, {4, 5, 8, 11}, 24},         // 11
    {466, {370, 290, 206, 158}, {4, 8, 10, 11}, 26},        // 12
    {532, {428, 334, 244, 180}, {4, 9, 12, 16}, 28},        // 13
    {581, {461, 365, 261, 197}, {4, 9, 16, 16}, 20},        // 14
    {655, {523, 415, 295, 223}, {6, 10, 12, 18}, 22},       // 15
    {733, {589, 453, 325, 253}, {6, 10, 17, 16}, 24},       // 16
    {815, {647, 507, 367, 283}, {6, 11, 16, 19}, 24},       // 17
    {901, {721, 563, 397, 313}, {6, 13, 18, 21}, 26},       // 18
    {991, {795, 627, 445, 341}, {7, 14, 21, 25}, 28},       // 19
    {1085, {861, 669, 485, 385}, {8, 16, 20, 25}, 28},      // 20
    {1156, {932, 714, 512, 406}, {8, 17, 23, 25}, 22},      // 21
    {1258, {1006, 782, 568, 442}, {9, 17, 23, 34}, 24},     // 22
    {1364, {1094, 860, 614, 464}, {9, 18, 25, 30}, 24},     // 23
    {1474, {1174, 914, 664, 514}, {10, 20, 27, 32}, 26},    // 24
    {1588, {1276, 1000, 718, 538}, {12, 21, 29, 35}, 26},   // 25
    {1706, {1370, 1062, 754, 596}, {12, 23, 34, 37}, 28},   // 26
    {1828, {1468, 1128, 808, 628}, {12, 25, 34, 40}, 28},   // 27
    {1921, {1531, 1193, 871, 661}, {13, 26, 35, 42}, 24},   // 28
    {2051, {1631, 1267, 911, 701}, {14, 28, 38, 45}, 24},   // 29
    {2185, {1735, 1373, 985, 745}, {15, 29, 40, 48}, 26},   // 30
    {2323, {1843, 1455, 1033, 793}, {16, 31, 43, 51}, 26},  // 31
    {2465, {1955, 1541, 1115, 845}, {17, 33, 45, 54}, 26},  // 32
    {2611, {2071, 1631, 1171, 901}, {18, 35, 48, 57}, 28},  // 33
    {2761, {2191, 1725, 1231, 961}, {19, 37, 51, 60}, 28},  // 34
    {2876, {2306, 1812, 1286, 986}, {19, 38, 53, 63}, 24},  // 35
    {3034, {2434, 1914, 1354, 1054}, {20, 40, 56, 66}, 26}, // 36
    {3196, {2566, 1992, 1426, 1096}, {21, 43, 59, 70}, 26}, // 37
    {3362, {2702, 2102, 1502, 1142}, {22, 45, 62, 74}, 26}, // 38
    {3532, {2812, 2216, 1582, 1222}, {24, 47, 65, 77}, 28}, // 39
    {3706, {2956, 2334, 1666, 1276}, {25, 49, 68, 81}, 28}, // 40
};

const Characteristics& CharacteristicsOf(int number)
{
    // Version 1 sits in row 0 and version 40 in row 39. The index is not checked here, so it
    // relies on the range that the constructor demands.
    return kVersions[number - QrVersion::kFirst];
}

} // namespace

QrCountClass QrVersion::CountClass() const
{
    if (fNumber <= 9)
        return QrCountClass::kVersions1To9;
    // The bounds are inclusive: 10 and 26 both belong to the middle class, and 27 opens the last.
    return fNumber <= 26 ? QrCountClass::kVersions10To26 : QrCountClass::kVersions27To40;
}

int QrVersion::TotalCodewords() const
{
    return CharacteristicsOf(fNumber).totalCodewords;
}

int QrVersion::DataCodewords(QrLevel level) const
{
    return CharacteristicsOf(fNumber).dataCodewords[int(level)];
}

int QrVersion::BlockCount(QrLevel level) const
{
    return CharacteristicsOf(fNumber).blocks[int(level)];
}

std::vector<int> QrVersion::AlignmentCenters() const
{
    // Version 1 has to leave here, as the loop below would still run once and add a centre at 21 -
    // 1 - 6 = 14.
    if (fNumber == kFirst)
        return {};
    constexpr int kInset = 6;
    const int last = ModulesPerSide() - 1 - kInset;
    std::vector<int> centers{kInset};
    // Counting back from the far edge leaves any uneven gap next to the first centre. Version 32
    // has 145 modules a side, so `last` is 138 and five turns with step 26 add 34, 60, 86, 112 and
    // 138; the gap after 6 is 28.
    for (int steps = fNumber / 7; steps >= 0; --steps)
        centers.push_back(last - steps * CharacteristicsOf(fNumber).alignmentStep);
    return centers;
}
