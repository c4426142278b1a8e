// What scripts see of EPS text items.
#pragma once

#include "components/pageitems/eps/EPSID.h"
#include "sdk/script/ScriptID.h"

inline constexpr ScriptID kEPSTextObject = FourCC("ETxt");

// These four are the keys of the script provider's property table. Changing a code breaks the
// scripts that use it.
inline constexpr ScriptID kEPSTextDataProperty = FourCC("ETFC");
inline constexpr ScriptID kEPSTextBoundsProperty = FourCC("ETSC");
inline constexpr ScriptID kDashAndGapProperty = FourCC("Sdag");
inline constexpr ScriptID kStrokeTypeProperty = FourCC("stty");
