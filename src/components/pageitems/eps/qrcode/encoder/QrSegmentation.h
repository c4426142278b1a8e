#pragma once

#include "components/pageitems/eps/qrcode/encoder/QrSegment.h"

/// Splits a payload into segments that cover all of it and aim at the shortest bit stream. They point into `payload`.
/// An empty payload, and one whose split fits no version at `level`, gives a single 8-bit segment.
std::vector<QrSegment> QrSegmentInput(std::string_view payload, QrLevel level);
