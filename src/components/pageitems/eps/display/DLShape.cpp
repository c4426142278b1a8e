/*
 * Decides whether a placed graphic is drawn as a plain shape, from its proxy or from a display
 * list, and runs the parse that draws its data. `DrawShape` clips the port and picks the road; for
 * a display list `DisplayListDrawing` takes over and comes back through `BuildDisplayList`. That
 * fills `fParse` in a fixed order, set-up, then format, then parser, and empties it on return.
 * Only `fParseResult` and `fParseWasSetUp` outlast a build, and they tell of the latest one.
 */
#include "components/pageitems/eps/display/DLShape.h"

#include "components/pageitems/eps/display/AutoClipToItemPath.h"
#include "components/pageitems/eps/display/DisplayListDrawing.h"
#include "components/pageitems/eps/display/ItemDataStream.h"
#include "components/pageitems/eps/display/ProxyDrawing.h"
#include "components/pageitems/eps/model/EPSErrorID.h"
#include "sdk/postscript/IIdleServerUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/support/ScopeExit.h"

namespace {

/// For a host that has no idle servers of its own.
class Private_DoNothingIdleServer : public qdf_BaseClass<IvrnServer_Idle> {
public:
    VRNStatus Idle(float) override { return kVRNSuccess; }
    bool WasCancelled() override { return false; }
};

enum class Road { kPlain, kProxy, kDisplayList };

/// The quality that the draw options, or else the port, ask for; nothing when they ask for a placeholder.
std::optional<GraphicQuality> WantedQuality(const GraphicsData* data, int32_t flags)
{
    // Draw options that name a level override the port's quality. Gray-out still gives a proxy
    // while the drawing is dynamic; otherwise it gives nothing, which `DrawShape` turns into the
    // plain shape.
    switch (data->GetDrawOptions().vector) {
    case DisplayLevel::kGrayOut:
        return CShape::IsDynamic(flags) ? std::optional(GraphicQuality::kProxy) : std::nullopt;
    case DisplayLevel::kProxy:
        return GraphicQuality::kProxy;
    case DisplayLevel::kHighResolution:
        return GraphicQuality::kFullResolution;
    default:
        return data->GetSettings().quality;
    }
}

Road ChooseRoad(const IShape* item, const GraphicsData* data, GraphicQuality quality)
{
    const ClassID boss = GetClass(item);
    // Comes before the tests below, so neither a port that draws placeholders nor the plain
    // display mode changes the road of such an item at full resolution.
    if (boss == kPagewellPageItemBoss && quality == GraphicQuality::kFullResolution)
        return Road::kProxy;

    const InterfacePtr<IEPSAttributes> attributes(item);
    const EPSDisplayMode mode = attributes ? attributes->GetDisplayMode() : kEPSDisplayNormal;
    // The port's wish for placeholders counts only when the draw options leave the choice to it;
    // the item's own plain mode counts in either case.
    const bool portChooses = data->GetDrawOptions().vector == DisplayLevel::kAsPortSays;
    if ((portChooses && data->GetSettings().drawsPlaceholders) || mode == kEPSDisplayPlain)
        return Road::kPlain;

    // An EPS item draws its display list itself, and comes here only for its proxy or for a raster.
    const bool isPlainEPS = boss == kEPSItemBoss && !UseDisplayListDrawing(data);
    const bool wantsProxy = quality == GraphicQuality::kProxy || mode == kEPSDisplayProxyOnly;
    return isPlainEPS || wantsProxy || IsItemDataMissing(item) ? Road::kProxy : Road::kDisplayList;
}

const char* NameOf(GraphicDataKind kind)
{
    return kind == GraphicDataKind::kWMF ? "WMF" : kind == GraphicDataKind::kPICT ? "PICT" : "EPS";
}

} // namespace

void DLShape::DrawShape(GraphicsData* data, int32_t flags)
{
    // A named object, so that the clip lasts until the chosen road has finished drawing.
    const AutoClipToItemPath clip(data->GetGraphicsPort(), this);
    const bool printsProof = HasEngineSide(this, data) && IsPrinting(flags) && data->GetSettings().isProof;
    const std::optional<GraphicQuality> quality = WantedQuality(data, flags);
    // `kDisplayList` can come only from `ChooseRoad`, which is not called without a quality, so
    // `*quality` has a value in that case.
    switch (printsProof || !quality ? Road::kPlain : ChooseRoad(this, data, *quality)) {
    case Road::kPlain:
        return CShape::DrawShape(data, flags);
    case Road::kProxy:
        return DrawProxyImage(data, flags);
    case Road::kDisplayList:
        return DisplayListDrawing(*this, data, flags).Draw(*quality);
    }
}

void DLShape::DrawProxyImage(GraphicsData* data, int32_t flags)
{
    // No parse is behind a proxy, so the error of an earlier one must not remain as the result.
    fParseResult = kSuccess;
    if (!ProxyDrawing(this, data, flags).Draw())
        CShape::DrawShape(data, flags);
}

VRNStatus DLShape::ReadStreamInfo()
{
    // Only the format is kept, for `CreateLibraryParser`; the dictionary is dropped at once.
    return VRNGetStreamInfo(*fParse.stream, fParse.streamFormat, *VRNNewDictionary());
}

VRNStatus DLShape::CreateLibraryParser()
{
    // `BuildDisplayList` goes by the pointer and not by the status returned here, so no earlier
    // parser may stay in it.
    fParse.parser = {};
    return VRNNewParser(fParse.streamFormat, fParse.context.get(), fParse.idleServer.get(), fParse.page.get(),
                        fParse.displayServer.get(), fParse.parser);
}

VRNStatus DLShape::BuildDisplayList(const DisplayListBuild& build)
{
    fParseResult = kSuccess;
    // Set before `SetUpParse`, so that a set-up that fails halfway is released too. The exchange
    // leaves the member empty before the old objects are destroyed.
    const ScopeExit release([this] { std::exchange(fParse, {}); });
    fParseWasSetUp = SetUpParse(build);
    if (!fParseWasSetUp)
        return kVRNCannotParse;
    ReadStreamInfo();
    // Without a parser nothing is drawn, and the display server's empty flag tells the caller so.
    CreateParser();
    return fParse.parser ? RunParser(build) : kVRNSuccess;
}

// `build.cache` and `build.stream` must be set, and the cache must already have its font set,
// which the context's font server is made from. False means that an object could not be made, and
// says nothing about the data.
bool DLShape::SetUpParse(const DisplayListBuild& build)
{
    fParse.displayServer = build.server;
    fParse.context = VRNNewContext(VRNNewFontServer(build.cache->GetFontSet()).get(), VRNContextMode::kParse);
    if (!fParse.context)
        return false;
    fParse.idleServer = NewIdleServer(build);
    const TDXRect bounds = ToEngine(build.bounds);
    fParse.page = VRNNewPage({bounds.left, bounds.top, bounds.right, bounds.bottom}, build.resolution);
    if (!fParse.idleServer || !fParse.page)
        return false;
    // The stream may arrive at any position, and the choice below and the parse have to begin with
    // its first byte.
    build.stream->Seek(0);
    fParse.stream = ChooseStreamToParse(*fParse.context, NewLibraryStream(build.stream), build.flags);
    return static_cast<bool>(fParse.stream);
}

VRNPtr<IvrnServer_Idle> DLShape::NewIdleServer(const DisplayListBuild& build) const
{
    const auto utils = UtilsBoss::QueryUtils<IIdleServerUtils>();
    if (!utils)
        return MakeVRN<Private_DoNothingIdleServer>();
    if (!build.showProgress)
        return utils->NewIdleServer(QuerySession<IEventPump>());
    return utils->NewProgressIdleServer(GetProgressText("ReadingMsg"),
                                        VRNNeedsDerivedStream(build.flags) ? build.stream : nullptr);
}

VRNStatus DLShape::RunParser(const DisplayListBuild& build)
{
    const auto params = NewParserParams(*fParse.parser, build.parser);
    build.cache->SetParseFlag(build.parser.forPlates);
    if (const VRNStatus status = fParse.parser->Parse(*params, *fParse.stream); status != kVRNSuccess) {
        fParseResult = kVRNParseError;
        return status;
    }
    // The parser can return success although the user cancelled; without this test a partial
    // drawing would pass for a whole one.
    if (fParse.idleServer->WasCancelled())
        return kVRNCancelled;
    // The parse succeeded but reported a problem in its parameters. The status stays a success and
    // only the result code tells of it, which `ParseIntoPort` turns into `isIncomplete`.
    if (params->Get(vrnKeyCommonParserStatus).value_or(0) != 0)
        fParseResult = kEPSFileNotFoundError;
    return kVRNSuccess;
}

XoString DLShape::GetProgressText(const XoString& key) const
{
    // For a WMF item with no link name, ^1 becomes the translation of "WMF".
    return Translated(key, {FindItemLinkName(this).value_or(Translated(NameOf(fDataKind)))});
}
