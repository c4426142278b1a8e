// dsc/scanner finds the structuring, OPI, DCS and image-editor comments in PostScript text. It needs no host.
#pragma once

#include "components/pageitems/eps/dsc/scanner/ScanContext.h"

/// Reads one PostScript text and hands the values of its comments to a handler. Malformed comments are passed over.
class DSCScanner {
public:
    /// The handler must outlive the scanner.
    DSCScanner(DSCHandler& handler, const DSCOptions& options) : fContext{handler, options} {}

    /// Scans from the input's current position, as the continuation of what earlier calls have read; false when the
    /// text does not begin with "%!PS". The scan ends for good with the header unless an option or an "(atend)" asks
    /// for more. Given where the PostScript lies in the input, it jumps to the trailer instead of reading the body.
    bool Scan(DSCInput& input, DOSEPSBinaryHeader::Section postScript = {});

private:
    dsc::ScanContext fContext;
};
