// sdk/sources is what the host offers for showing the pages of one document in another: private copies of documents,
// the choice of their layers, what a page uses, and pictures of pages.
#pragma once

#include "sdk/objects/CoreID.h"

inline constexpr uint32_t kSourcesPrefix = kStandInPrefix + 0xB00;

inline constexpr ClassID kPageUsageBoss{0xA41};
inline constexpr ClassID kGatherPageCmdBoss{0xA42};
inline constexpr ClassID kOpenDocCmdBoss{0xE05};
inline constexpr ClassID kCloseDocCmdBoss{0xE06};
/// `ILayerOptions`: the items' new options.
inline constexpr ClassID kSetLayerOptionsCmdBoss{5997};
inline constexpr ClassID kSetPlacedContentCmdBoss{0x2519};
inline constexpr ClassID kAddPlacedSpotCmdBoss{0x251A};
/// The import provider of the host's own documents.
inline constexpr ClassID kDocumentImporterBoss{kSourcesPrefix + 1};
/// The base of placed pages: graphics with layer options, placed-content attributes and spot colours.
inline constexpr ClassID kPlacedContentItemBoss{kSourcesPrefix + 2};

/// Changes of the application's subject under `IID_IDOCUMENTLIST`: what is cached should go, as should documents that
/// nobody uses.
inline constexpr ClassID kDropCachesChange{0x104};
inline constexpr ClassID kCloseUnusedDocumentsChange{0x105};

inline constexpr XoIID IID_IVIEWVALUES{0x60B};
inline constexpr XoIID IID_IGATHERCMDDATA{0xA01};
inline constexpr XoIID IID_IPAGEUSAGE{0xA1F};
inline constexpr XoIID IID_IDOCUMENTOPENING{0xE0C};
inline constexpr XoIID IID_ICLOSEDOCCMDDATA{3616};
inline constexpr XoIID IID_IPROXYRESOLUTION{0x1765};
inline constexpr XoIID IID_ILAYEROVERRIDEPREFS{5993};
inline constexpr XoIID IID_ILAYEROPTIONS{0x1773};
inline constexpr XoIID IID_IPLACEDCONTENT{0x2503};
inline constexpr XoIID IID_IPLACEDCONTENTCMDDATA{0x259E};
inline constexpr XoIID IID_IPLACEDSPOTCMDDATA{0x25A2};
inline constexpr XoIID IID_IOPENDOCCMDDATA{0x730B};
inline constexpr XoIID IID_IRETAINEDDRAWINGPOLICY{0x16134};
inline constexpr XoIID IID_IDOCUMENTCHANGEUTILS{0x16309};
inline constexpr XoIID IID_IDRAWINGMODE{0x16315};
inline constexpr XoIID IID_IGATHEREDPAGE{0x16318};
inline constexpr XoIID IID_IDOCUMENTSTATE{0x16436};
inline constexpr XoIID IID_IVERSIONCONTROLUTILS{0x16445};
inline constexpr XoIID IID_ILINKINFOUTILS{0x1BB03};
inline constexpr XoIID IID_IPLACEOPTIONSUTILS{0x1BB07};
inline constexpr XoIID IID_ICLOUDDOCUMENT{0x20D12};
inline constexpr XoIID IID_IMANAGEDRESOURCEUTILS{0x21D00};
inline constexpr XoIID IID_ICLOUDLIBRARYUTILS{0x24106};
inline constexpr XoIID IID_ICLOUDPLACINGPREFS{0x2410B};
inline constexpr XoIID IID_ICLOUDUTILS{0x24118};
inline constexpr XoIID IID_IDOCFILEHANDLER{kSourcesPrefix + 1};
inline constexpr XoIID IID_IUSERFOCUS{kSourcesPrefix + 2};
inline constexpr XoIID IID_ISOURCELINK{kSourcesPrefix + 3};
inline constexpr XoIID IID_IPLACEDSPOTS{kSourcesPrefix + 4};
inline constexpr XoIID IID_IBLENDINGSPACE{kSourcesPrefix + 5};

/// The protocol under which a document's subject tells of imports.
inline constexpr XoIID kImportedItemProtocol{29444};

/// A document would be shown inside itself.
inline constexpr ErrorCode kCircularNestingError = 29442;
