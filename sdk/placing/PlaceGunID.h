// The IDs of the place gun, and of putting items into frames.
#pragma once

#include "sdk/placing/PlacingID.h"

inline constexpr uint32_t kPlaceGunPrefix = kPlacingPrefix + 0x40;

/// The commands that change the gun. Each tells the document's subject, under the protocol `IID_IPLACEGUN`; only
/// loading has an item list.
inline constexpr ClassID kLoadPlaceGunCmdBoss{kPlaceGunPrefix + 1};
/// The first item leaves the gun, as it has been placed.
inline constexpr ClassID kDropPlaceGunItemCmdBoss{29446};
/// The items of the gun are given up.
inline constexpr ClassID kAbortPlaceGunCmdBoss{29449};

inline constexpr XoIID IID_IPLACEBEHAVIOR{11294};
inline constexpr XoIID IID_IFRAMEFITTINGUTILS{11350};
inline constexpr XoIID IID_IPLACEGUN{29442};
inline constexpr XoIID IID_IPLACEGUNUTILS{29462};
inline constexpr XoIID IID_IAUTOFIT{kPlaceGunPrefix + 1};
