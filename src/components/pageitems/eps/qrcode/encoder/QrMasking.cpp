/*
 * Applies masks to a layout and picks the one to use. QrChooseMask works in two rounds: Finalists
 * ranks the masks by block penalty, and only the leaders go through the run, finder and balance
 * checks. Each trial is built by QrApplyMask, so it is scored with its own format information in
 * place. The last choice is kept in state that all callers share.
 */
#include "components/pageitems/eps/qrcode/encoder/QrMasking.h"

#include "components/pageitems/eps/qrcode/encoder/QrPenalty.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace {

// Here i is the row and j the column; true means that the module is flipped.
constexpr bool (*kMaskConditions[kQrMaskCount])(int i, int j) = {
    [](int i, int j) { return (i + j) % 2 == 0; },
    [](int i, int) { return i % 2 == 0; },
    [](int, int j) { return j % 3 == 0; },
    [](int i, int j) { return (i + j) % 3 == 0; },
    [](int i, int j) { return (i / 2 + j / 3) % 2 == 0; },
    [](int i, int j) { return i * j % 2 + i * j % 3 == 0; },
    [](int i, int j) { return (i * j % 2 + i * j % 3) % 2 == 0; },
    [](int i, int j) { return ((i + j) % 2 + i * j % 3) % 2 == 0; },
};

/// Every mask repeats after this many rows.
constexpr int kMaskPeriod = 12;
using MaskPattern = std::array<QrMatrix::Row, kMaskPeriod>;

constexpr int kStartScore = 20888;
constexpr int kScoreFloor = -32768;
constexpr size_t kFinalistCount = 3;

/// Serves again when no mask scores above the floor.
std::atomic<int> gLastChosenMask = 0;

struct Candidate {
    int mask = 0;
    int score = kScoreFloor;
};

MaskPattern BuildMaskPattern(int mask, int size)
{
    MaskPattern pattern;
    for (int row = 0; row < kMaskPeriod; ++row)
        for (int column = 0; column < size; ++column)
            pattern[row][column] = kMaskConditions[mask](row, column);
    return pattern;
}

/// The best masks by the cheap block penalty alone, best first; of equals, the lower mask.
std::vector<Candidate> Finalists(const QrLayout& layout, QrLevel level)
{
    // These placeholders rank ahead of any mask that scores no better than the floor. They cannot
    // win later, because a finalist has to score above the floor.
    std::vector<Candidate> ranking(kFinalistCount);
    for (int mask = 0; mask < kQrMaskCount; ++mask)
        ranking.push_back({mask, kStartScore - QrPenaltyBlocks(QrApplyMask(layout, level, mask))});
    std::stable_sort(ranking.begin(), ranking.end(), [](Candidate a, Candidate b) { return a.score > b.score; });
    ranking.resize(kFinalistCount);
    return ranking;
}

} // namespace

QrMatrix QrApplyMask(const QrLayout& layout, QrLevel level, int mask)
{
    QrMatrix symbol = layout.WithFormatInformation(level, mask);
    const MaskPattern pattern = BuildMaskPattern(mask, symbol.Size());
    // The AND with the free modules keeps the function patterns and the format information from
    // being flipped.
    for (int row = 0; row < symbol.Size(); ++row)
        symbol[row] ^= pattern[row % kMaskPeriod] & layout.FreeModules()[row];
    return symbol;
}

int QrChooseMask(const QrLayout& layout, QrLevel level)
{
    Candidate best{.mask = gLastChosenMask};
    for (Candidate finalist : Finalists(layout, level)) {
        // The block penalty is already taken off, so this completes the score: 100 blocks cost 300
        // and leave 20588 before this step.
        finalist.score -= QrPenaltyRunsFinderBalance(QrApplyMask(layout, level, finalist.mask));
        // On a tie the earlier finalist stays, the one with the lower or equal block penalty.
        if (finalist.score > best.score)
            best = finalist;
    }
    gLastChosenMask = best.mask;
    return best.mask;
}
