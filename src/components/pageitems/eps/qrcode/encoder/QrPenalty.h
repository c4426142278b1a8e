#pragma once

#include "components/pageitems/eps/qrcode/encoder/QrMatrix.h"

/// The penalty for each 2 x 2 block of one colour, overlapping ones included.
int QrPenaltyBlocks(const QrMatrix& symbol);

/// The penalty for long runs, for what looks like a finder pattern, and for an uneven share of dark modules.
int QrPenaltyRunsFinderBalance(const QrMatrix& symbol);
