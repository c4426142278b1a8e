// eps/pagewell places the pages of other documents. A placed page is drawn live from a hidden copy of its source, and
// from its stored preview when that cannot be done.
#pragma once

#include "components/pageitems/eps/EPSID.h"
#include "sdk/script/ScriptID.h"
#include "sdk/sources/SourcesID.h"

/// Fills a placed page. Its data are `IImportFileCmdData`, `IImportDocOptions`, and an `IBoolData` that says whether
/// active layer options are brought up to date.
inline constexpr ClassID kImportDocCmdBoss{kEPSItemPrefix + 0x08};
inline constexpr ClassID kSetImportDocOptionsCmdBoss{kEPSItemPrefix + 0x0A};
/// Its data are `IImportFileCmdData`, the parent in `IUIDRefData`, the first place in `IPointListData` and the page
/// indices in `IIntListData`.
inline constexpr ClassID kCascadePlacePagewellDocCmdBoss{kEPSItemPrefix + 0x14};
inline constexpr ClassID kPlacedPageDocFileHandlerBoss{kEPSItemPrefix + 0x24};
inline constexpr ClassID kPWDCAttributesScriptProviderBoss{kSourcesPrefix + 0x10};

inline constexpr XoIID IID_IIMPORTDOCOPTIONS{kEPSItemPrefix + 0x0E};
inline constexpr XoIID IID_IIMPORTDOCUTILS{kEPSItemPrefix + 0x0F};
/// The observers on a document and on the session.
inline constexpr XoIID IID_IPLACEDPWDCLINKSOBSERVER{kEPSItemPrefix + 0x10};
inline constexpr XoIID IID_IPWDCAPPLICATIONOBSERVER{kEPSItemPrefix + 0x12};
inline constexpr XoIID IID_IOPENDOCCOPY{kEPSItemPrefix + 0x11};
/// An `IIntData` on a link that was copied from a placed page; no bit has a meaning yet.
inline constexpr XoIID IID_INESTEDLINKFLAGS{kEPSItemPrefix + 0x13};

inline constexpr ScriptID kPlacedPageObject = FourCC("PwPg");
inline constexpr ScriptID kImportDocPrefsObject = FourCC("PwlA");
inline constexpr ScriptID kImportDocPrefsProperty = FourCC("pPWA");
inline constexpr ScriptID kPageNumberProperty = FourCC("Pgnb");
inline constexpr ScriptID kPageCropProperty = FourCC("pPWc");
inline constexpr ScriptID kCropToPageEnumerator = FourCC("CrpC");
inline constexpr ScriptID kCropToBleedEnumerator = FourCC("CrpB");
inline constexpr ScriptID kCropToSlugEnumerator = FourCC("CrSl");
