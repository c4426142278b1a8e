#include "components/pageitems/eps/qrcode/encoder/QrPenalty.h"

#include <cstdlib>

namespace {

constexpr int kBlockWeight = 3;
constexpr int kFinderWeight = 40;
constexpr int kBalanceWeight = 10;
constexpr int kShortestLongRun = 5;

/// The lengths of a line's runs, light and dark in turn. The first and the last are light, and may be empty.
using Runs = std::vector<int>;

template <typename IsDark>
void CutIntoRuns(Runs& runs, int size, IsDark isDark)
{
    const auto endsDark = [&] { return runs.size() % 2 == 0; };
    runs.assign(1, 0);
    for (int offset = 0; offset < size; ++offset) {
        if (isDark(offset) != endsDark())
            runs.push_back(0);
        ++runs.back();
    }
    if (endsDark())
        runs.push_back(0);
}

/// Whether five runs from a dark one are as 1:1:3:1:1 with four units of light on a side. The edge counts as light.
bool LooksLikeFinder(const Runs& runs, size_t first)
{
    const int unit = runs[first];
    if (runs[first + 1] != unit || runs[first + 2] != 3 * unit || runs[first + 3] != unit || runs[first + 4] != unit)
        return false;
    const auto isWide = [&](size_t light) { return light == 0 || light == runs.size() - 1 || runs[light] >= 4 * unit; };
    return isWide(first - 1) || isWide(first + 5);
}

int LinePenalty(const Runs& runs)
{
    int penalty = 0;
    for (int length : runs)
        if (length >= kShortestLongRun)
            penalty += length - 2;
    for (size_t dark = 1; dark + 5 < runs.size(); dark += 2)
        if (LooksLikeFinder(runs, dark))
            penalty += kFinderWeight;
    return penalty;
}

int BalancePenalty(const QrMatrix& symbol)
{
    int dark = 0;
    for (int row = 0; row < symbol.Size(); ++row)
        dark += int(symbol[row].count());
    // The coarse division is part of which mask a payload gets.
    const int percent = dark / (symbol.Size() * symbol.Size() / 100);
    return kBalanceWeight * std::abs((percent - 50) / 5);
}

} // namespace

int QrPenaltyBlocks(const QrMatrix& symbol)
{
    const int side = symbol.Size() - 1;
    int blocks = 0;
    for (int row = 0; row < side; ++row) {
        const QrMatrix::Row& upper = symbol[row];
        const QrMatrix::Row vertical = upper ^ symbol[row + 1];
        QrMatrix::Row mixed = vertical | vertical >> 1 | (upper ^ upper >> 1);
        mixed[side] = false; // No block starts in the last column.
        blocks += side - int(mixed.count());
    }
    return kBlockWeight * blocks;
}

int QrPenaltyRunsFinderBalance(const QrMatrix& symbol)
{
    int penalty = BalancePenalty(symbol);
    Runs runs;
    for (int line = 0; line < symbol.Size(); ++line) {
        CutIntoRuns(runs, symbol.Size(), [&](int column) { return symbol[line][column]; });
        penalty += LinePenalty(runs);
        CutIntoRuns(runs, symbol.Size(), [&](int row) { return symbol[row][line]; });
        penalty += LinePenalty(runs);
    }
    return penalty;
}
