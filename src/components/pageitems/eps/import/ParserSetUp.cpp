/*
 * Prepares what a parse needs: a library stream over the host stream, the variant of it that the
 * PostScript flags call for, and the parser's parameters. The parameters start from the parser's
 * own defaults, and the two setters then change single fields of the records found there.
 */
#include "components/pageitems/eps/import/ParserSetUp.h"

#include "enginebinding/CNEXStream.h"
#include "sdk/engine/XoNEXClientStream.h"
#include "sdk/fonts/IFontManager.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

namespace {

constexpr uint32_t kImageBlockSize = 0x40000;

XoString ChooseDefaultFont(const IFontManager& fonts)
{
    // The translated names are tried in this order and the first one that the font manager has
    // wins; otherwise its own default is used.
    for (const char* key : {"kVRNDefaultFont_1", "kVRNDefaultFont_2_Win"}) {
        if (XoString name = Translated(key); fonts.HasFont(name))
            return name;
    }
    return fonts.GetDefaultFontName();
}

void SetCommonParams(IvrnDictionary& params, const ParserOptions& options)
{
    // Reads the whole record, changes some fields and writes it back, so the fields not named here
    // keep the parser's defaults.
    auto common = params.Get(vrnKeyCommonParserParams).value_or(VRNCommonParserParams{});
    common.imageBlockSize = kImageBlockSize;
    common.reportComments = true;
    if (options.describeText)
        common.keepGlyphRuns = false;
    params.Set(vrnKeyCommonParserParams, common);
}

void SetPostScriptParams(IvrnDictionary& params, const ParserOptions& options)
{
    auto postScript = params.Get(vrnKeyPostScript3ParserParams).value_or(VRNPostScript3ParserParams{});
    if (const auto fonts = QuerySession<IFontManager>()) {
        auto& field = postScript.defaultFontName;
        // The copy takes at most one character less than the field holds and returns how many it
        // took, which is where the terminator goes. In a field of 32, a name of 40 characters is
        // cut to 31 and ends at index 31.
        field[ChooseDefaultFont(*fonts).GetPlatformString().copy(field.data(), field.size() - 1)] = '\0';
    }
    postScript.forPlates = options.forPlates;
    postScript.keepOverprint = true;
    params.Set(vrnKeyPostScript3ParserParams, postScript);
}

} // namespace

VRNPtr<IvrnServer_Stream> NewLibraryStream(IXoStream* stream, std::optional<uint32_t> length)
{
    // The limit applies only when the whole stream is wanted; with a length given, the stream's
    // own length is not looked at.
    if (!stream || (!length && stream->Length() > UINT32_MAX))
        return {};
    const CNEXPositionableStream engineStream(std::make_unique<XoNEXClientStream>(stream));
    return VRNNewStream(engineStream.Get(), length ? *length : static_cast<uint32_t>(stream->Length()));
}

VRNPtr<IvrnServer_Stream> ChooseStreamToParse(IvrnContext& context, const VRNPtr<IvrnServer_Stream>& stream,
                                              uint32_t psFlags)
{
    if (!stream)
        return {};
    // Derivation takes precedence: a stream that needs it is not filtered, even if the DCS flag is
    // set too.
    if (VRNNeedsDerivedStream(psFlags))
        return VRNDeriveStream(context, *stream);
    return psFlags & kVRNFlagDCS ? VRNFilterStream(*stream) : stream;
}

VRNPtr<IvrnDictionary> NewParserParams(IvrnParser& parser, const ParserOptions& options)
{
    auto params = VRNNewDictionary();
    // Must come before the two setters, which build on the defaults stored here.
    parser.GetDefaultParams(*params);
    SetCommonParams(*params, options);
    SetPostScriptParams(*params, options);
    return params;
}
