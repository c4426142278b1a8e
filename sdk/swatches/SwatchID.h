// The IDs of swatches and inks.
#pragma once

#include "sdk/objects/CoreID.h"

inline constexpr uint32_t kSwatchPrefix = kStandInPrefix + 0x300;

inline constexpr ClassID kColorSwatchBoss{7941};
inline constexpr ClassID kModifySwatchCmdBoss{7950};
/// `IUIDRefData`: an ink of another document, to be copied into the database of the item list.
inline constexpr ClassID kCopyInkCmdBoss{0xCB0D};
/// The base of all swatches; by itself the swatch that paints nothing.
inline constexpr ClassID kSwatchBoss{kSwatchPrefix + 1};
inline constexpr ClassID kInkBoss{kSwatchPrefix + 2};

inline constexpr XoIID IID_ISWATCHINFO{332};
inline constexpr XoIID IID_ICOLORDATA{7937};
inline constexpr XoIID IID_ISWATCHLIST{7938};
inline constexpr XoIID IID_IINKTRAITS{7940};
inline constexpr XoIID IID_IINK{7944};
inline constexpr XoIID IID_IRESERVEDSWATCH{7950};
inline constexpr XoIID IID_IINKUSAGEUTILS{7969};
inline constexpr XoIID IID_IINKLIST{0xCB04};
inline constexpr XoIID IID_ISWATCHCOLORUTILS{90375};
inline constexpr XoIID IID_ISWATCHUTILS{90376};
inline constexpr XoIID IID_IINKRESOURCES{kSwatchPrefix + 1};
inline constexpr XoIID IID_ISWATCHREFERENCEDATA{kSwatchPrefix + 2};
inline constexpr XoIID IID_IMODIFYSWATCHCMDDATA{kSwatchPrefix + 3};
