/*
 * Tallies painted paths, text runs, images and non-native paints from the records of one parse.
 * Begin zeroes the tally, BeginRecord adds to it record by record, and the result stays readable
 * until the next Begin.
 */
#include "components/pageitems/eps/import/EPSServer_Preflight.h"

#include <algorithm>

namespace {

bool IsNative(const VRNPaint& paint)
{
    constexpr std::array kNativeKinds{VRNColorKind::kGray,       VRNColorKind::kRGB,     VRNColorKind::kCMYK,
                                      VRNColorKind::kSeparation, VRNColorKind::kDeviceN, VRNColorKind::kShading};
    // A paint without a colour object counts as not native.
    return paint.color && std::count(kNativeKinds.begin(), kNativeKinds.end(), paint.color->kind) != 0;
}

} // namespace

VRNStatus EPSServer_Preflight::Begin()
{
    fCounts = {};
    return kVRNSuccess;
}

VRNStatus EPSServer_Preflight::BeginRecord(const VRNDisplayRecord& record)
{
    switch (record.Kind()) {
    case VRNRecordKind::kPath:
        // The bool adds 0 or 1, so a path with both fill and stroke counts once and one with
        // neither not at all.
        fCounts.paintedPaths += record.HasFill() || record.HasStroke();
        CheckColors(record);
        return kVRNSuccess;
    case VRNRecordKind::kText:
        ++fCounts.textRuns;
        CheckColors(record);
        return kVRNSuccess;
    case VRNRecordKind::kImage:
        ++fCounts.images;
        return kVRNSuccess;
    case VRNRecordKind::kOther:
        return kVRNSuccess;
    }
    return kVRNBadParam;
}

void EPSServer_Preflight::CheckColors(const VRNDisplayRecord& record)
{
    // Fill and stroke count apart: a text run with both in non-native colours adds 2 here but 1 to
    // textRuns.
    fCounts.nonNativeColors += record.HasFill() && !IsNative(record.fill);
    fCounts.nonNativeColors += record.HasStroke() && !IsNative(record.stroke);
}
