// The IDs of documents, pages, layers and page items, and of the commands that change them.
#pragma once

#include "sdk/objects/CoreID.h"

inline constexpr uint32_t kDocumentPrefix = kStandInPrefix + 0x100;

inline constexpr ClassID kGroupItemBoss{0x401};
/// A path, which may be a frame for other items.
inline constexpr ClassID kSplineItemBoss{0x6201};
inline constexpr ClassID kDocumentBoss{kDocumentPrefix + 1};
/// Holds a document's preferences and swatches.
inline constexpr ClassID kDocWorkspaceBoss{kDocumentPrefix + 2};
inline constexpr ClassID kPageBoss{kDocumentPrefix + 3};
inline constexpr ClassID kLayerBoss{kDocumentPrefix + 4};
/// The base of every page item.
inline constexpr ClassID kPageItemBoss{kDocumentPrefix + 5};
/// The base of placed graphics: page items whose geometry is their `IGraphicBoundsData`, and that can have links.
inline constexpr ClassID kGraphicItemBoss{kDocumentPrefix + 6};
inline constexpr ClassID kMetaDataBoss{kDocumentPrefix + 7};
/// The content handler of an item that clips its children.
inline constexpr ClassID kClipContentHandler{11327};

/// `IBoolData`; the items are layers.
inline constexpr ClassID kShowLayerCmdBoss{0x308};
inline constexpr ClassID kPrintLayerCmdBoss{0x323};
/// Deletes the objects of its item list with all that they own.
inline constexpr ClassID kDeleteUIDsCmdBoss{0x1021};
inline constexpr ClassID kNewPageItemCmdBoss{11265};
inline constexpr ClassID kAddToHierarchyCmdBoss{11289};
inline constexpr ClassID kFrameItemsCmdBoss{11293};
inline constexpr ClassID kTransformItemsCmdBoss{11303};
inline constexpr ClassID kSetMetaDataCmdBoss{11313};
inline constexpr ClassID kSetDisplayOverrideCmdBoss{11314};
/// `IBoolData`: whether the items are frames.
inline constexpr ClassID kSetFrameFlagCmdBoss{11315};
/// `IClassIDData`: the items' content handler.
inline constexpr ClassID kSetContentHandlerCmdBoss{11324};
inline constexpr ClassID kCopyPageItemCmdBoss{11330};
/// `IRectData`: the items' new bounds on the page.
inline constexpr ClassID kResizeItemsCmdBoss{11475};
inline constexpr ClassID kDeletePageItemCmdBoss{kDocumentPrefix + 0x20};
/// `IStringData`: the items' new name. It fails on an item whose `IPageItemName` says that it cannot be renamed.
inline constexpr ClassID kRenamePageItemCmdBoss{kDocumentPrefix + 0x22};

inline constexpr XoIID IID_ILAYERLIST{0x301};
inline constexpr XoIID IID_IPAGESETUPPREFS{1301};
inline constexpr XoIID IID_IPAGELIST{1324};
inline constexpr XoIID IID_IDOCUMENTLIST{0xE01};
inline constexpr XoIID IID_IDOCUMENT{0xE02};
inline constexpr XoIID IID_IDOCUMENTSIGNALDATA{3614};
inline constexpr XoIID IID_ICOPYCMDDATA{3841};
inline constexpr XoIID IID_IGEOMETRY{5832};
inline constexpr XoIID IID_IPATHGEOMETRY{5839};
inline constexpr XoIID IID_IGRAPHICBOUNDSDATA{5844};
inline constexpr XoIID IID_IFONTNAMES{0x2502};
inline constexpr XoIID IID_ICOPYABLEINMEMORYCACHE{9678};
inline constexpr XoIID IID_IFRAMEITEMSCMDDATA{11266};
inline constexpr XoIID IID_IHIERARCHY{11268};
inline constexpr XoIID IID_IINNERMATRIX{11271};
inline constexpr XoIID IID_ISCRAPITEM{11274};
inline constexpr XoIID IID_INEWPAGEITEMCMDDATA{11276};
inline constexpr XoIID IID_IHIERARCHYCMDDATA{11282};
inline constexpr XoIID IID_ITRANSFORMCMDDATA{11286};
inline constexpr XoIID IID_IFRAMECREATIONUTILS{11321};
inline constexpr XoIID IID_IDISPLAYOVERRIDECMDDATA{11330};
inline constexpr XoIID IID_IHIERARCHYUTILS{11333};
inline constexpr XoIID IID_IDISPLAYOVERRIDE{11337};
inline constexpr XoIID IID_IGEOMETRYUTILS{11354};
inline constexpr XoIID IID_IBLENDINGSPACEPREFS{14083};
inline constexpr XoIID IID_IIMPORTRECORDUTILS{29464};
inline constexpr XoIID IID_IDELETIONLOCK{30480};
inline constexpr XoIID IID_IMETADATA{0x12602};
inline constexpr XoIID IID_IMETADATAREF{0x12614};
inline constexpr XoIID IID_IMETADATACMDDATA{0x12619};
inline constexpr XoIID IID_ILAYER{kDocumentPrefix + 1};
inline constexpr XoIID IID_IITEMLAYER{kDocumentPrefix + 2};
inline constexpr XoIID IID_IFRAMEFLAG{kDocumentPrefix + 3};
inline constexpr XoIID IID_ICONTENTHANDLER{kDocumentPrefix + 4};
inline constexpr XoIID IID_IGRAPHICSTYLE{kDocumentPrefix + 5};
inline constexpr XoIID IID_IVISITORHELPER{kDocumentPrefix + 6};
inline constexpr XoIID IID_ICACHEHINTS{kDocumentPrefix + 7};
inline constexpr XoIID IID_IPAGEITEMNAME{kDocumentPrefix + 8};

/// Protocols of a document's subject. The change is the class of the command.
inline constexpr XoIID kGeometryProtocol{11296};
inline constexpr XoIID kPageItemProtocol{11306};

/// Signals about a document; see `IDocumentSignalData`.
inline constexpr ServiceID kDuringNewDocSignal{3595};
inline constexpr ServiceID kAfterNewDocSignal{3596};
inline constexpr ServiceID kAfterOpenDocSignal{3599};
inline constexpr ServiceID kBeforeCloseDocSignal{3609};

inline constexpr ErrorCode kItemNotDeletableError = 30493;
