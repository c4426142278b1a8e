/*
 * Runs a host stream through the parsing library in two stages. The first reads format, flags and
 * bounds without moving the stream; the second builds the context, idle server, page and parser
 * from them and feeds the stream to the caller's display server. The second stage relies on the
 * record that the first has filled, and preflighting chains the two with a font set of its own.
 */
#include "components/pageitems/eps/import/EPSParse.h"

#include "components/pageitems/eps/import/EPSServer_Preflight.h"
#include "enginebinding/Glyphane.h"
#include "sdk/objects/DataInterfaces.h"
#include "sdk/postscript/IIdleServerUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/support/ScopeExit.h"

namespace {

XoString NameForProgress(IXoStream* stream, IXoStream* nameSource)
{
    // The parsed stream comes first, so its own file name wins, and `nameSource` counts only when
    // that stream has no file data.
    for (const IXoStream* source : {stream, nameSource}) {
        if (const InterfacePtr<IFileData> file{source})
            return file->Get().GetFileName();
    }
    return Translated(HasInterface(stream, IID_IILLUSTRATIONCLIPBOARDDATA) ? "LXCBDescription" : "EPS");
}

VRNPtr<IvrnServer_Idle> NewIdleServer(IXoStream* stream, uint32_t psFlags, const EPSParseOptions& options)
{
    const auto utils = UtilsBoss::QueryUtils<IIdleServerUtils>();
    if (!options.showProgress || !utils)
        return VRNNewIdleServer();
    // This test comes before the progress branch, so a preview gets no progress text even when
    // progress was asked for.
    if (psFlags & kVRNFlagPreview)
        return utils->NewIdleServer(nullptr);
    const bool followStream = psFlags & (kVRNFlagEncapsulated | kVRNFlagIllustration);
    return utils->NewProgressIdleServer(Translated("ImportingMsg", {NameForProgress(stream, options.nameSource)}),
                                        followStream ? stream : nullptr);
}

} // namespace

VRNStatus GetEPSStreamInfo(IXoStream* stream, EPSStreamInfo& info)
{
    const auto libraryStream = NewLibraryStream(stream);
    if (!libraryStream)
        return kVRNCancelled;
    // The position is taken here and put back on each later return, so a failed probe also leaves
    // the stream where the caller had it.
    const ScopeExit restorePosition([stream, position = stream->Tell()] { stream->Seek(position); });
    const auto found = VRNNewDictionary();
    if (const VRNStatus status = VRNGetStreamInfo(*libraryStream, info.format, *found); status != kVRNSuccess)
        return status;
    info.psFlags = found->Get(vrnKeyStreamPSFlags).value_or(0);
    info.bounds = found->Get(vrnKeyStreamBBox).value_or(VRNBox{});
    // A missing box has become `VRNBox{}` by now, so one test covers both it and a stated box of
    // that value. The page made from these bounds then has an area of 1 by 1.
    if (info.bounds == VRNBox{})
        info.bounds = {0, 0, 1, 1};
    return kVRNSuccess;
}

VRNStatus ParseEPSStream(const EPSStreamInfo& info, IvrnServer_Display& server, IXoStream* stream,
                         const EPSParseOptions& options)
{
    const auto context = VRNNewContext(VRNNewFontServer(options.fontSet).get(), VRNContextMode::kParse);
    const auto idle = NewIdleServer(stream, info.psFlags, options);
    const auto page = VRNNewPage(info.bounds, options.resolution);
    if (!context || !idle || !page)
        return kVRNCannotParse;

    VRNPtr<IvrnParser> parser;
    const VRNStatus status = VRNNewParser(info.format, context.get(), idle.get(), page.get(), &server, parser);
    if (!parser)
        return status;
    const auto params = NewParserParams(*parser, options.parser);
    const auto source = ChooseStreamToParse(*context, NewLibraryStream(stream), info.psFlags);
    if (!source)
        return kVRNCannotParse;
    const VRNStatus parsed = parser->Parse(*params, *source);
    // This is read after success as well as failure, and a parse without an error text empties the
    // caller's string. The early returns above leave the string as it was.
    if (options.interpreterError) {
        // Enough for the name of any error and a command that can be told apart.
        constexpr uint32_t kMostErrorLength = 200;
        *options.interpreterError = params->Get(vrnKeyCommonParserError, kMostErrorLength).value_or("");
    }
    return parsed;
}

VRNStatus PreflightEPSStream(EPSServer_Preflight& server, IXoStream* stream)
{
    EPSStreamInfo info;
    if (const VRNStatus status = GetEPSStreamInfo(stream, info); status != kVRNSuccess)
        return status;
    const CGYFontSet fonts = GlyphaneMain::NewFontSet(true);
    if (!fonts)
        return kVRNCancelled;
    // Unlike the probe, this goes to the start and not to the earlier position. It takes effect
    // once the parse has returned, whatever its status; if the probe or the font set fails, the
    // stream is not rewound.
    const ScopeExit rewind([stream] { stream->Seek(0); });
    return ParseEPSStream(info, server, stream, {.fontSet = fonts.Get(), .parser = {.describeText = true}});
}
