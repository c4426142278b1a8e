#pragma once

#include "sdk/postscript/IvrnServer_Display.h"

/// Counts what a graphic holds, so that the place provider can decide whether to turn it into page items.
class EPSServer_Preflight final : public qdf_BaseClass<IvrnServer_Display> {
public:
    struct Counts {
        int32_t paintedPaths = 0;
        int32_t textRuns = 0;
        int32_t images = 0;
        /// Fills and strokes that no swatch can stand for.
        int32_t nonNativeColors = 0;

        bool operator==(const Counts&) const = default;
    };

    /// The counts of the last parse.
    const Counts& GetCounts() const { return fCounts; }

    VRNStatus Begin() override;
    VRNStatus BeginRecord(const VRNDisplayRecord& record) override;

private:
    void CheckColors(const VRNDisplayRecord& record);

    Counts fCounts;
};
