#pragma once

#include "components/pageitems/eps/qrcode/encoder/QrLayout.h"

inline constexpr int kQrMaskCount = 8;

/// The finished symbol under mask 0 to 7, with its format information.
QrMatrix QrApplyMask(const QrLayout& layout, QrLevel level, int mask);

/// The mask to use: of the three that leave the fewest blocks of one colour, the one with the lowest whole penalty.
int QrChooseMask(const QrLayout& layout, QrLevel level);
