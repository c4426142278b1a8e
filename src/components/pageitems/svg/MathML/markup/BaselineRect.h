#pragma once

#include "sdk/math/MathRendering.h"

/// The box of the first identifier or number along the expression's leading row, looking through rows, scripts and
/// square roots; `kEmptyRect` when `rects` has none for it.
XoRect CalculateBaselineRect(const std::string& mathML, const MathElementRects& rects);
