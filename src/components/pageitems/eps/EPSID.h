// The IDs of the bosses and interfaces of EPS, PICT and WMF items.
#pragma once

#include "plugin/ImplementationID.h"

// Each ID is the plug-in's prefix plus an offset, which must be unique among the ClassIDs here:
// code such as `ChooseRoad` tells items apart by comparing these values alone. `ChooseRoad` sends
// this boss to its proxy unless the port asks for rasters.
inline constexpr ClassID kEPSItemBoss{kEPSItemPrefix + 0x01};
inline constexpr ClassID kPICTItemBoss{kEPSItemPrefix + 0x02};
inline constexpr ClassID kWMFItemBoss{kEPSItemPrefix + 0x03};
inline constexpr ClassID kImportEPSCmdBoss{kEPSItemPrefix + 0x04};
inline constexpr ClassID kEPSPlaceProviderBoss{kEPSItemPrefix + 0x05};
inline constexpr ClassID kEPSImageReadFormatBoss{kEPSItemPrefix + 0x06};
// The display code treats this boss apart. `ChooseRoad` sends it to the proxy at full resolution,
// `HasEngineSide` holds for it on any port, and its display lists are recorded with their images.
inline constexpr ClassID kPagewellPageItemBoss{kEPSItemPrefix + 0x07};
// The offsets are not consecutive, so the next free one can't be found by counting the lines.
inline constexpr ClassID kDeleteEPSItemCmdBoss{kEPSItemPrefix + 0x09};
inline constexpr ClassID kEPSTextItemBoss{kEPSItemPrefix + 0x0B};
inline constexpr ClassID kSetEPSPrefsCmdBoss{kEPSItemPrefix + 0x0D};
inline constexpr ClassID kOPIInfoBoss{kEPSItemPrefix + 0x0E};
inline constexpr ClassID kEmbeddedEPSItemBoss{kEPSItemPrefix + 0x0F};
inline constexpr ClassID kDCSInfoBoss{kEPSItemPrefix + 0x10};
inline constexpr ClassID kCommentExtractorBoss{kEPSItemPrefix + 0x11};
inline constexpr ClassID kRXEDataSourceStreamBoss{kEPSItemPrefix + 0x15};
inline constexpr ClassID kEPSImportPrefsScriptProviderBoss{kEPSItemPrefix + 0x1C};
inline constexpr ClassID kEPSTextItemScriptProviderBoss{kEPSItemPrefix + 0x1D};
inline constexpr ClassID kSetEPSTextDataCmdBoss{kEPSItemPrefix + 0x20};
inline constexpr ClassID kSetEPSTextBoundsCmdBoss{kEPSItemPrefix + 0x21};
inline constexpr ClassID kEPSConversionProviderBoss{kEPSItemPrefix + 0x60};

// Interface IDs are of another type and number their offsets separately, so 0x01 here does not
// clash with `kEPSItemBoss`, which has the same offset. Within this group an offset must again be
// unique.
inline constexpr XoIID IID_IIMPORTEPSCMDDATA{kEPSItemPrefix + 0x01};
inline constexpr XoIID IID_IEPSPREFERENCES{kEPSItemPrefix + 0x02};
inline constexpr XoIID IID_IEPSTEXTITEMDATA{kEPSItemPrefix + 0x03};
inline constexpr XoIID IID_IEPSATTRIBUTES{kEPSItemPrefix + 0x04};
inline constexpr XoIID IID_IEPSTAGTABLE{kEPSItemPrefix + 0x05};
inline constexpr XoIID IID_IEPSPREFSCMDDATA{kEPSItemPrefix + 0x06};
inline constexpr XoIID IID_IOPIINFO{kEPSItemPrefix + 0x07};
inline constexpr XoIID IID_IDCSINFO{kEPSItemPrefix + 0x08};
inline constexpr XoIID IID_ICOMMENTEXTRACTOR{kEPSItemPrefix + 0x09};
inline constexpr XoIID IID_IEPSDISPLAYINFO{kEPSItemPrefix + 0x0A};
/// An `IStringData` on the link of an OPI image or a plate: the file's name as the EPS writes it, which outlasts
/// relinking.
inline constexpr XoIID IID_ILINKEDNAME{kEPSItemPrefix + 0x0B};
inline constexpr XoIID IID_IRXEDATASOURCESTREAMDATA{kEPSItemPrefix + 0x0C};
inline constexpr XoIID IID_IRASTRONIXEPSIMAGEDATA{kEPSItemPrefix + 0x0D};
inline constexpr XoIID IID_IQRCODEFRAMEREF{kEPSItemPrefix + 0x1D};
inline constexpr XoIID IID_IQRCODEDATAREF{kEPSItemPrefix + 0x1E};
