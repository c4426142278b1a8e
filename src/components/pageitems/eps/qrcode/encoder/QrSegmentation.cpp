#include "components/pageitems/eps/qrcode/encoder/QrSegmentation.h"

#include <algorithm>

namespace {

/// Two neighbouring segments as one, in the more general of their modes.
QrSegment Merged(const QrSegment& first, const QrSegment& second)
{
    return {std::max(first.mode, second.mode), {first.bytes.data(), first.bytes.size() + second.bytes.size()}};
}

/// Takes the leading bytes of one character class off a text that is not empty.
QrSegment TakeRun(std::string_view& text)
{
    const QrMode mode = QrClassify(text.front());
    const auto end = std::find_if(text.begin(), text.end(), [mode](char byte) { return QrClassify(byte) != mode; });
    const QrSegment run{mode, text.substr(0, end - text.begin())};
    text.remove_prefix(run.bytes.size());
    return run;
}

/// One scan of a payload. The last three segments of the list are a window whose members can still be merged; a
/// segment is emitted by leaving it behind.
class SegmentationPass {
public:
    explicit SegmentationPass(QrCountClass countClass) : fCountClass(countClass) {}

    std::vector<QrSegment> Run(std::string_view text) &&
    {
        while (!text.empty()) {
            fSegments.push_back(TakeRun(text));
            if (fSegments.size() >= 3)
                ResolveWindow(text);
        }
        if (fSegments.size() >= 2)
            FlushPair();
        return std::move(fSegments);
    }

private:
    enum class Decision { kEmitFirst, kMergeFront, kMergeBack };

    size_t Cost(const QrSegment& segment) const { return QrSegmentCost(segment, fCountClass); }

    /// Leaves two segments pending. All three are never merged at once: a merged pair meets its neighbour again.
    void ResolveWindow(std::string_view following)
    {
        const size_t first = fSegments.size() - 3;
        const Decision decision = Decide(fSegments[first], fSegments[first + 1], fSegments[first + 2], following);
        if (decision != Decision::kEmitFirst)
            MergeWithNext(decision == Decision::kMergeFront ? first : first + 1);
    }

    Decision Decide(const QrSegment& first, const QrSegment& second, const QrSegment& third,
                    std::string_view following) const
    {
        const QrSegment back = Merged(second, third);
        const QrSegment whole = Merged(first, back);
        const size_t apart = Cost(first) + Cost(second) + Cost(third);
        const size_t frontMerged = Cost(Merged(first, second)) + Cost(third);
        const size_t backMerged = Cost(first) + Cost(back);
        const size_t allMerged = Cost(whole);
        const bool backMergeIsFree = backMerged <= apart;

        const bool firstStaysApart = std::min(allMerged, frontMerged) > std::min(backMerged, apart);
        if (firstStaysApart)
            return backMergeIsFree && back.mode != QrMode::kEightBit ? Decision::kMergeBack : Decision::kEmitFirst;

        // An alphanumeric stretch that goes on may yet earn a segment of its own, so it is kept out of an 8-bit one.
        const bool backGoesOnAlphanumeric =
            !following.empty() && std::max(back.mode, QrClassify(following.front())) == QrMode::kAlphanumeric;
        const bool headsForEightBit = allMerged <= frontMerged && whole.mode == QrMode::kEightBit;
        return headsForEightBit && backMergeIsFree && backGoesOnAlphanumeric ? Decision::kMergeBack
                                                                             : Decision::kMergeFront;
    }

    void FlushPair()
    {
        const size_t first = fSegments.size() - 2;
        if (Cost(Merged(fSegments[first], fSegments.back())) <= Cost(fSegments[first]) + Cost(fSegments.back()))
            MergeWithNext(first);
    }

    void MergeWithNext(size_t index)
    {
        fSegments[index] = Merged(fSegments[index], fSegments[index + 1]);
        fSegments.erase(fSegments.begin() + index + 1);
    }

    QrCountClass fCountClass;
    std::vector<QrSegment> fSegments;
};

} // namespace

std::vector<QrSegment> QrSegmentInput(std::string_view payload, QrLevel level)
{
    // The costs depend on the version and the version on the costs, so the split is repeated while the class rises.
    QrCountClass countClass = QrCountClass::kVersions1To9;
    while (!payload.empty()) {
        std::vector<QrSegment> segments = SegmentationPass(countClass).Run(payload);
        const std::optional<QrVersion> version = QrEstimateVersion(segments, level);
        if (!version)
            break;
        if (version->CountClass() <= countClass)
            return segments;
        countClass = version->CountClass();
    }
    // A split made for narrow counts can overflow the largest symbol although the plain bytes fit.
    return {{QrMode::kEightBit, payload}};
}
