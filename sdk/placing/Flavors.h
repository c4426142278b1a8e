// The kinds of data that are exchanged through the clipboard.
#pragma once

#include <cstdint>

/// A kind of data inside the application.
enum XoFlavor : uint16_t { kNoFlavor = 0, kPageItemFlavor, kMathMLFlavor };

/// A kind of data as other applications hand it over.
enum ExternalFlavor : uint16_t {
    kNoExternalFlavor = 0,
    kTEXTExternalFlavor,
    kUNICODETEXTExternalFlavor,
    kRTFExternalFlavor,
    kMetafileExternalFlavor,
    kEnhMetafileExternalFlavor,
    /// The illustration product's PostScript.
    kLXCBExternalFlavor,
    kMathMLExternalFlavor,
};
