#pragma once

#include "components/pageitems/eps/qrcode/encoder/QrSegment.h"
#include "sdk/support/ByteReader.h"

/// All data codewords of a version that holds the segments: their bit stream, the terminator and the pad bytes.
std::vector<uint8_t> QrWriteDataBits(QrSegmentSpan segments, QrVersion version, QrLevel level);

/// Cuts a version's data codewords into blocks, error-corrects each and answers the sequence that the symbol carries.
std::vector<uint8_t> QrInterleaveWithECC(ByteSpan data, QrVersion version, QrLevel level);
