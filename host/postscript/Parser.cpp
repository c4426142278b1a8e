/*
 * Makes the parsing library's objects and runs a parse with them. Fonts go from a font server into
 * a context; a context, an idle server, a page, a display server and a format found by its ID then
 * make a parser. `Parse` reads the whole stream, begins the server, lets the format draw or only
 * read comments through a `RecordPort`, and ends the server. What was omitted and any error report
 * go back through the parameters.
 */
#include "host/postscript/GeometryConversion.h"
#include "host/postscript/GraphicFormat.h"
#include "host/postscript/ParserStatistics.h"
#include "host/postscript/RecordPort.h"
#include "host/postscript/ServerStreams.h"

#include <cstring>

namespace {

struct FontServer final : qdf_BaseClass<IvrnFontServer> {
    Ref<FontSet> fonts;
};

struct Context final : qdf_BaseClass<IvrnContext> {
    Ref<FontSet> fonts;
    // A plain context keeps this mode and has no fonts set, so its parsers never draw.
    VRNContextMode mode = VRNContextMode::kCommentsOnly;
};

/// Records keep their curves and samples as they are, so the resolution plays no part.
struct Page final : qdf_BaseClass<IvrnPage> {
    VRNBox bounds;
};

struct PatientIdleServer final : qdf_BaseClass<IvrnServer_Idle> {
    VRNStatus Idle(float) override { return kVRNSuccess; }
    bool WasCancelled() override { return false; }
};

// Both arguments are evaluated before the choice, so the second call is made even when the first
// one failed.
VRNStatus FirstFailure(VRNStatus first, VRNStatus second)
{
    return first != kVRNSuccess ? first : second;
}

class Parser final : public qdf_BaseClass<IvrnParser> {
public:
    Parser(const GraphicFormat& format, Context& context, IvrnServer_Idle& idle, const Page& page,
           IvrnServer_Display& server)
        : fFormat(format), fContext(&context), fIdle(&idle), fPage(page.bounds), fServer(&server)
    {
    }

    VRNStatus GetDefaultParams(IvrnDictionary& params) override
    {
        return FirstFailure(params.Set(vrnKeyCommonParserParams, {}), params.Set(vrnKeyPostScript3ParserParams, {}));
    }

    VRNStatus Parse(IvrnDictionary& params, IvrnServer_Stream& stream) override
    {
        const auto bytes = ReadWholeStream(stream);
        if (!bytes)
            return kVRNIOError;
        // A stream that cannot be read never reaches the server, and a server whose `Begin` fails
        // gets no `End`.
        if (const VRNStatus status = fServer->Begin(); status != kVRNSuccess)
            return status;
        // Kept as a statement of its own, since the order in which a call's arguments are
        // evaluated would not ensure that delivery is over before `End`.
        const VRNStatus status = Deliver(*bytes, params);
        return FirstFailure(status, fServer->End());
    }

private:
    VRNStatus Deliver(std::string_view bytes, IvrnDictionary& params)
    {
        const auto common = params.Get(vrnKeyCommonParserParams).value_or(VRNCommonParserParams{});
        const auto postScript = params.Get(vrnKeyPostScript3ParserParams).value_or(VRNPostScript3ParserParams{});
        const auto& font = postScript.defaultFontName;
        const auto port = MakeRef<RecordPort>(*fServer, *fIdle,
                                              RecordPort::Options{common, postScript.keepOverprint, fContext->fonts});

        VRNStatus status = kVRNSuccess;
        if (fContext->mode == VRNContextMode::kCommentsOnly)
            fFormat.ReadComments(bytes, *port);
        else
            status = Draw({bytes, fPage, {font.data(), strnlen(font.data(), font.size())}}, *port);
        // Written after a failed drawing too, so the caller learns what was omitted up to then.
        params.Set(vrnKeyCommonParserStatus, port->OmissionCount());
        if (!port->ErrorReport().empty())
            params.Set(vrnKeyCommonParserError, port->ErrorReport());
        // The port's status goes first, as a format's failure may only follow from it. It is also
        // the only way a stop while reading comments is told, as `ReadComments` returns nothing.
        return FirstFailure(port->Status(), status);
    }

    VRNStatus Draw(const DrawRequest& request, RecordPort& port)
    {
        ++GetParserStatistics().parses;
        try {
            // Declared inside the `try`, so that it is destroyed before a handler runs, and on
            // each normal return as well.
            const SavedPortState closesOpenClips(port);
            // Polling first lets a parse that is already cancelled end before the format starts
            // any work.
            return port.Poll(0) == kVRNSuccess ? fFormat.Draw(request, port) : port.Status();
        } catch (const GraphicsError&) {
            return kVRNCannotParse;
        } catch (const std::bad_alloc&) {
            return kVRNVMError;
        }
    }

    // A plain reference, so the format has to outlive the parser; the other objects are held by
    // counted pointers or copied.
    const GraphicFormat& fFormat;
    const VRNPtr<Context> fContext;
    const VRNPtr<IvrnServer_Idle> fIdle;
    const VRNBox fPage;
    const VRNPtr<IvrnServer_Display> fServer;
};

} // namespace

VRNPtr<IvrnFontServer> VRNNewFontServer(NEXContainerHandle fontSet)
{
    const auto server = MakeVRN<FontServer>();
    server->fonts = FromHandle<FontSet>(fontSet);
    return server;
}

VRNPtr<IvrnContext> VRNNewContext(IvrnFontServer* fontServer, VRNContextMode mode)
{
    // The cast gives null both for a null pointer and for a font server of another class, and
    // either yields no context.
    const auto* server = dynamic_cast<FontServer*>(fontServer);
    if (!server)
        return {};
    const auto context = MakeVRN<Context>();
    context->fonts = server->fonts;
    context->mode = mode;
    return context;
}

VRNPtr<IvrnContext> VRNNewPlainContext()
{
    return MakeVRN<Context>();
}

VRNPtr<IvrnServer_Idle> VRNNewIdleServer()
{
    return MakeVRN<PatientIdleServer>();
}

VRNPtr<IvrnPage> VRNNewPage(const VRNBox& bounds, float resolution)
{
    // The resolution is checked but not kept.
    if (!IsFinite(bounds) || !std::isfinite(resolution))
        return {};
    const auto page = MakeVRN<Page>();
    page->bounds = WithCornersInOrder(bounds);
    return page;
}

VRNStatus VRNNewParser(const VRNFormatID& format, IvrnContext* context, IvrnServer_Idle* idle, IvrnPage* page,
                       IvrnServer_Display* server, VRNPtr<IvrnParser>& parser)
{
    // Cleared first, so that a caller who passes in an old parser does not still hold it after a
    // failure.
    parser = {};
    const auto formats = AllFormats();
    const auto found = std::find_if(formats.begin(), formats.end(), [&](auto* known) { return known->ID() == format; });
    auto* ownContext = dynamic_cast<Context*>(context);
    const auto* ownPage = dynamic_cast<Page*>(page);
    // Everything is checked before anything is dereferenced, as the casts may have given null.
    if (found == formats.end() || !ownContext || !idle || !ownPage || !server)
        return kVRNBadParam;
    parser = MakeVRN<Parser>(**found, *ownContext, *idle, *ownPage, *server);
    return kVRNSuccess;
}

VRNStatus VRNGetEngineObject(const VRNColorDescription& color, NEXContainerHandle& object)
{
    // Assigned even when null, so the caller's handle never keeps an earlier value.
    object = color.engineObject;
    return object ? kVRNSuccess : kVRNNoItem;
}
