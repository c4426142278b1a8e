/*
 * Registers the MathML side of SVG page items. The metadata, applied color and name go onto the
 * SVG item itself, so a math item is an SVG item that carries more. The session, documents,
 * workspaces and utilities get the matching sanitizer, observer, defaults, preferences, caches and
 * facades. Changes go through command bosses, each of which pairs a command with the interface
 * that holds its argument. Responders, clipboard handling and the preview widgets complete the
 * table.
 */
#include "components/pageitems/svg/MathML/MathMLID.h"
#include "host/core/BossTable.h"
#include "sdk/clipboard/ClipboardID.h"
#include "sdk/document/DocumentID.h"
#include "sdk/math/MathID.h"

// Several implementations serve both as kept state and as a command's argument, so a change to one
// touches every place that lists it. kMathMLPropsDefaultsImpl, for example, is on the document
// workspace, on the session workspace and on the command that sets the defaults. The EPUB and HTML
// export commands share one implementation and one kind of argument, a Boolean, and differ only in
// their boss ID; keep both IDs. kMathSymbolWidgetBoss adds no rows: it is the preview widget under
// another ID.
static const BossTable kBosses{
    AddTo(kSVGPageItemBoss, {{IID_IMATHMLMETADATA, kMathMLMetadataImpl},
                             {IID_IMATHMLAPPLIEDCOLORDATA, kMathMLAppliedColorDataImpl},
                             {IID_IPAGEITEMNAME, kMathMLPageItemNameImpl}}),
    AddTo(kSplineItemBoss, {{IID_IMATHMLCONTAINERBOOLDATA, Host("BoolData")}}),
    AddTo(kDocumentBoss, {{IID_IMATHMLCONTAINERBOUNDSOBSERVER, kMathMLContainerBoundsObserverImpl}}),
    AddTo(kDocWorkspaceBoss, {{IID_IMATHMLPROPSDEFAULTS, kMathMLPropsDefaultsImpl}}),
    AddTo(kSessionBoss, {{IID_IMATHMLSANITIZER, kMathMLSanitizerImpl},
                         {IID_IMATHMLMETADATACALCCACHE, kMathMLMetadataCalcCacheImpl},
                         {IID_IMATHMLWEBVIEWINITIALIZER, kMathMLWebViewInitializerImpl}}),
    AddTo(kSessionWorkspaceBoss, {{IID_IMATHMLPROPSDEFAULTS, kMathMLPropsDefaultsImpl},
                                  {IID_IMATHEXPRPREFS, kMathExprPrefsImpl},
                                  {IID_IMATHMLEXPORTPREFS, kMathMLExportPrefsImpl},
                                  {IID_IMATHMLPREVIEWDATACACHE, kMathMLPreviewDataCacheImpl}}),
    AddTo(kUtilsBoss, {{IID_IMATHMLUTILS, kMathMLUtilsImpl},
                       {IID_IMATHMLSCRIPTUTILS, kMathMLScriptUtilsImpl},
                       {IID_IMATHEXPRPREFSFACADE, kMathExprPrefsFacadeImpl},
                       {IID_IMATHMLPREVIEWDATACACHEUTILS, kMathMLPreviewDataCacheUtilsImpl}}),

    CommandBoss(kSetMathMLMetadataCmdBoss, kSetMathMLMetadataCmdImpl, {IID_IMATHMLMETADATA, kMathMLMetadataImpl}),
    CommandBoss(kResyncMathMLCmdBoss, kResyncMathMLDataCmdImpl, {IID_IRESYNCMATHMLCMDDATA, kResyncMathMLCmdDataImpl}),
    CommandBoss(kSetMathMLPropsDefaultsCmdBoss, kSetMathMLPropsDefaultsCmdImpl,
                {IID_IMATHMLPROPSDEFAULTS, kMathMLPropsDefaultsImpl}),
    CommandBoss(kSetMathExprPrefsCmdBoss, kSetMathExprPrefsCmdImpl, {IID_IMATHEXPRPREFS, kMathExprPrefsImpl}),
    CommandBoss(kSetMathMLEPubExportPrefCmdBoss, kSetMathMLExportPrefCmdImpl, {IID_IBOOLDATA, Host("BoolData")}),
    CommandBoss(kSetMathMLHTMLExportPrefCmdBoss, kSetMathMLExportPrefCmdImpl, {IID_IBOOLDATA, Host("BoolData")}),
    CommandBoss(kCacheMathMLPreviewDataCmdBoss, kCacheMathMLPreviewDataCmdImpl,
                {IID_ICACHEMATHMLPREVIEWDATACMDDATA, kCacheMathMLPreviewDataCmdDataImpl}),

    Boss(kMathMLOpenCloseDocResponderBoss, {{IID_IVQSERVICEPROVIDER, kMathMLOpenCloseDocServProvImpl},
                                            {IID_IRESPONDER, kMathMLOpenCloseDocResponderImpl}}),
    Boss(kMathMLPropsDefsNewDocResponderBoss, {{IID_IVQSERVICEPROVIDER, Host("NewDocSignalService")},
                                               {IID_IRESPONDER, kMathMLPropsDefsNewDocSignalResponderImpl}}),
    Boss(kMathMLScrapHandlerBoss, kDataExchangeHandlerBoss,
         {{IID_IDATAEXCHANGEHANDLER, kMathMLScrapHandlerImpl},
          {IID_IMATHMLSCRAPDATA, kMathMLScrapDataImpl},
          {IID_ISCRAPPASTER, Host("MathScrapPaster")}}),
    Boss(kMathMLDataExchHandlerHelperBoss, {{IID_IVQSERVICEPROVIDER, kMathMLDEHHelperProviderImpl},
                                            {IID_IDATAEXCHANGEHANDLERFLAVORHELPER, kMathMLDataExchHandlerHelperImpl}}),

    Boss(kMathItemHookBoss, {{IID_IITEMHOOK, Host("MathItemHook")}}),
    Boss(kMathPreviewWidgetBoss,
         {{IID_IMATHSTATICSVGRENDERER, kMathStaticSVGRendererImpl}, {IID_IUIDREFDATA, Host("UIDRefData")}}),
    Boss(kMathSymbolWidgetBoss, kMathPreviewWidgetBoss, {}),
};
