// sdk/selection is how the user interface acts on what is selected. It calls a suite on the abstract selection, which
// hands the call to the suite of the same interface on each concrete selection: nothing, layout items, text, table
// cells or elements of the structure.
#pragma once

#include "sdk/placing/PlacingID.h"

inline constexpr uint32_t kSelectionPrefix = kPlacingPrefix + 0x80;

inline constexpr ClassID kAbstractSelectionBoss{kSelectionPrefix + 1};
inline constexpr ClassID kNoSelectionBoss{kSelectionPrefix + 2};
inline constexpr ClassID kLayoutSelectionBoss{kSelectionPrefix + 3};
inline constexpr ClassID kTextSelectionBoss{kSelectionPrefix + 4};
inline constexpr ClassID kTableSelectionBoss{kSelectionPrefix + 5};
inline constexpr ClassID kStructureSelectionBoss{kSelectionPrefix + 6};
/// A path that has an `IStory`.
inline constexpr ClassID kTextFrameBoss{kSelectionPrefix + 7};

inline constexpr XoIID IID_ILAYOUTTARGET{383};
inline constexpr XoIID IID_ICONCRETESELECTIONS{414};
inline constexpr XoIID IID_IFALLBACKSELECTION{495};
inline constexpr XoIID IID_ITEXTTARGET{638};
inline constexpr XoIID IID_ITEXTEDITCHECK{654};
inline constexpr XoIID IID_IITEMKINDUTILS{6020};
inline constexpr XoIID IID_ITEXTEDITUTILS{79135};
inline constexpr XoIID IID_ITEXTSELECTIONUTILS{90372};
inline constexpr XoIID IID_IHOSTCONTEXTUTILS{118846};
inline constexpr XoIID IID_ISELECTIONEXTENSION{kSelectionPrefix + 1};
inline constexpr XoIID IID_ISTORY{kSelectionPrefix + 2};
inline constexpr XoIID IID_ITEXTRANGE{kSelectionPrefix + 3};
inline constexpr XoIID IID_ISELECTEDDOCUMENT{kSelectionPrefix + 4};
