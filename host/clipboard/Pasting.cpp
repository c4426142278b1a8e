/*
 * Makes page items of raw bytes by trying readers in turn: import providers come first, and the
 * bytes count as text only when no provider takes them. An imported graphic is then either put on
 * the page as a whole or, when it was converted into separate items, moved by the distance between
 * its bounding box and the wanted point. The static table defines the boss of the stream that
 * PasteBytes reads through, so it has to be constructed before the first paste.
 */
#include "host/clipboard/Pasting.h"

#include "host/core/BossTable.h"
#include "host/document/placing/Placing.h"
#include "host/postscript/ServerStreams.h"
#include "sdk/clipboard/IDataExchangeHandler.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/links/ILink.h"
#include "sdk/objects/Services.h"
#include "sdk/postscript/PostScriptID.h"
#include "sdk/postscript/VRN.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/support/ScopeExit.h"

namespace {

class DataExchangeService final : public CServiceProvider {
public:
    using CServiceProvider::CServiceProvider;

    ServiceID GetServiceID() override { return kDataExchangeHandlerService; }
};

HOST_IMPLEMENTATION(DataExchangeService);

const BossTable kBosses{
    Boss(kClipboardStreamBoss, kMemoryStreamBoss, {{IID_IILLUSTRATIONCLIPBOARDDATA, Host("BoolData")}}),
    Boss(kDataExchangeHandlerBoss, {{IID_IVQSERVICEPROVIDER, Host("DataExchangeService")}}),
};

/// A file on the clipboard stands for what another application offers there: its PostScript, its pictures and its
/// text, all in the file's bytes, which each reader judges by their content.
constexpr ExternalFlavor kGraphicFlavors[] = {kLXCBExternalFlavor, kEnhMetafileExternalFlavor, kMetafileExternalFlavor};

/// The top left of the bounding box that the bytes were converted in; nothing when they stayed one graphic.
std::optional<XoPoint> FindConversionOrigin(const UIDRef& imported, const std::string& bytes)
{
    if (const InterfacePtr<IStoredGraphicData> stored{GraphicOf(imported)}; stored && stored->GetStoredUID())
        return std::nullopt;
    // This reads the bytes afresh from a stream of its own, so it does not depend on how far the
    // import has read.
    VRNFormatID format;
    const VRNPtr<IvrnDictionary> info = VRNNewDictionary();
    if (VRNGetStreamInfo(*MakeVRN<MemoryServerStream>(bytes), format, *info) != kVRNSuccess)
        return std::nullopt;
    // A conversion turns the box over within itself, so its least coordinates stay the least.
    const VRNBox box = info->Get(vrnKeyStreamBBox).value_or(VRNBox());
    // A default box also stands for a missing key, so it gives no origin and the import is placed
    // as a whole.
    return box == VRNBox() ? std::nullopt : std::optional(XoPoint{box.x0, box.y0});
}

UIDRef PutPiecesOnPage(const UIDRef& pieces, const UIDRef& page, const XoPoint& offset)
{
    UtilsBoss::QueryUtils<IHierarchyUtils>()->AddToHierarchy(pieces, page.GetUID());
    CmdUtils::ProcessCommand<ITransformCmdData>(kTransformItemsCmdBoss, pieces,
                                                XoMatrix::Translation(offset.x, offset.y));
    return GraphicOf(pieces);
}

// The first handler that takes the text decides: its Paste result is returned even when that is
// none, and later handlers are not tried.
UIDRef PasteText(const std::string& text, const UIDRef& page, const XoPoint& topLeft)
{
    const DataObject data{{kTEXTExternalFlavor, text}};
    for (const InterfacePtr<IVqServiceProvider>& service : QueryServiceProviders(kDataExchangeHandlerService)) {
        const auto handler = CreateObject<IDataExchangeHandler>(GetClass(service));
        const InterfacePtr<IScrapPaster> paster(handler);
        if (!paster || !handler->CanPaste())
            continue;
        handler->Prepare();
        // Runs after Paste has used the data, and also when Internalize refuses it, before the
        // next handler has its turn.
        const ScopeExit clear([&] { handler->Clear(); });
        if (handler->Internalize(data) == kSuccess)
            return paster->Paste(page, topLeft);
    }
    return {};
}

} // namespace

UIDRef PasteBytes(const std::string& bytes, const UIDRef& page, const XoPoint& topLeft, Vq::UIFlags uiFlags)
{
    const ScopedSequence sequence("Paste");
    const auto stream = StreamUtil::CreatePointerStreamRead(bytes.data(), std::ssize(bytes), kClipboardStreamBoss);
    UIDRef pasted;
    if (!FindImportProvider(stream, kGraphicFlavors)) {
        pasted = PasteText(bytes, page, topLeft);
    } else if (const UIDRef imported = ImportStream(page.GetDataBase(), stream, uiFlags, {}, kGraphicFlavors)) {
        const std::optional<XoPoint> origin = FindConversionOrigin(imported, bytes);
        // With a box whose least corner is (100, 200) and a wanted point of (10, 20), the pieces
        // move by (-90, -180), which brings that corner to the point.
        pasted = origin ? PutPiecesOnPage(imported, page, topLeft - *origin) : PutOnPage(imported, page, topLeft);
    }
    if (!pasted)
        ErrorUtils::SetFirstError(kFailure, "The data is not in a format that can be pasted.");
    // An error set along the way wins even when an item was made, so a caller never gets a
    // reference together with a global error.
    return ErrorUtils::HasError() ? UIDRef() : pasted;
}
