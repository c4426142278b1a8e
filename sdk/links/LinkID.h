// The IDs of links and of the utilities for files and URIs.
#pragma once

#include "sdk/objects/CoreID.h"

inline constexpr uint32_t kLinkPrefix = kStandInPrefix + 0x200;

/// Deletes the stored data of the items of its item list.
inline constexpr ClassID kRemoveStoredDataCmdBoss{35867};
inline constexpr ClassID kLinkBoss{kLinkPrefix + 1};
inline constexpr ClassID kLinkResourceBoss{kLinkPrefix + 2};

inline constexpr XoIID IID_IURIDATA{0x1AE};
inline constexpr XoIID IID_ISTOREDGRAPHICDATA{35859};
inline constexpr XoIID IID_ILINK{0x8C3C};
inline constexpr XoIID IID_ILINKRESOURCE{0x8C3D};
inline constexpr XoIID IID_ILINKMANAGER{0x8C41};
inline constexpr XoIID IID_ILINKOBJECT{0x8C42};
inline constexpr XoIID IID_ILINKFACADE{0x8C43};
inline constexpr XoIID IID_ILINKUTILS{0x8C4D};
inline constexpr XoIID IID_ICLOUDURIUTILS{0x8C68};
inline constexpr XoIID IID_IWEBURIUTILS{0x8C70};
inline constexpr XoIID IID_IURIUTILS{90628};
inline constexpr XoIID IID_IFILEUTILS{90629};

/// The client of the links that placing makes.
inline constexpr uint32_t kPlacingLinkClient = 0x101;
