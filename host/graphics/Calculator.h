#pragma once

#include "sdk/engine/EngineTypes.h"

#include <span>

/// Runs the program of a PostScript calculator function. False after a PostScript error.
bool RunCalculator(const TDXCalculatorProcedure& program, std::span<const float> arguments, std::span<float> results);
