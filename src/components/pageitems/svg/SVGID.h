// svg places, stores and draws SVG graphics, plain or compressed. These are the IDs of its bosses and interfaces.
#pragma once

#include "plugin/ImplementationID.h"

inline constexpr ClassID kSVGPageItemBoss{kEPSItemPrefix + 0x39};
inline constexpr ClassID kSVGPlaceProviderBoss{kEPSItemPrefix + 0x3A};
inline constexpr ClassID kReadZipStreamBoss{kEPSItemPrefix + 0x3B};
inline constexpr ClassID kWriteZipStreamBoss{kEPSItemPrefix + 0x3C};
/// `ISVGImportPrefs`: the session's new preferences.
inline constexpr ClassID kSetSVGImportPrefsCmdBoss{kEPSItemPrefix + 0x3D};
/// Gives one item a new SVG text. `IStringData`: the text; `IRectData`: its bounds as its producer computed them.
inline constexpr ClassID kAddSVGDataToItemCmdBoss{kEPSItemPrefix + 0x4B};

inline constexpr XoIID IID_IZIPSTREAMDATA{kEPSItemPrefix + 0x20};
inline constexpr XoIID IID_ISVGUTILS{kEPSItemPrefix + 0x21};
inline constexpr XoIID IID_ISVGIMPORTPREFS{kEPSItemPrefix + 0x22};
inline constexpr XoIID IID_ISVGATTRIBUTES{kEPSItemPrefix + 0x23};
inline constexpr XoIID IID_ISVGDOCPREFS{kEPSItemPrefix + 0x24};
inline constexpr XoIID IID_ISVGPLACEPROVIDERFACADE{kEPSItemPrefix + 0x27};
/// An `IByteStreamData` on an SVG item: the UTF-8 text that is drawn when the item has no file.
inline constexpr XoIID IID_ISVGSTREAMDATA{kEPSItemPrefix + 0x28};
/// An `IRectData` on an SVG item: the bounds of that text as its producer computed them.
inline constexpr XoIID IID_ISVGBOUNDSDATA{kEPSItemPrefix + 0x2B};
