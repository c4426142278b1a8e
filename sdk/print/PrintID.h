// sdk/print is what a port offers while it feeds a print job: the job's settings, and a way to put PostScript into it.
#pragma once

#include "sdk/objects/CoreID.h"

inline constexpr uint32_t kPrintPrefix = kStandInPrefix + 0x900;

/// A graphics port that also has `IPrintData` and `IPrintOutput`.
inline constexpr ClassID kPrintPortBoss{kPrintPrefix + 1};

inline constexpr XoIID IID_IPRINTDATA{2566};
inline constexpr XoIID IID_IPRINTOUTPUT{2567};
inline constexpr XoIID IID_IEXPORTPREFERENCES{9479};
inline constexpr XoIID IID_IEXPORTGEOMETRY{9485};
