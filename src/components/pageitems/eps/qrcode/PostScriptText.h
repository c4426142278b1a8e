#pragma once

#include "sdk/engine/EngineTypes.h"

#include <string>
#include <string_view>

/// Bytes as they may stand between the parentheses of a PostScript string, in 7 bits.
std::string EscapePSString(std::string_view bytes);

/// A calculator function's program in braces, with 15 items to a line.
std::string WritePSObjectTree(const TDXCalculatorProcedure& tree);
