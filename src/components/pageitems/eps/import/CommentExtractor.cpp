/*
 * Runs the PostScript library's parser over a stream or file in a comments-only context and hands
 * each comment to a callback. Both entry points wrap their source in a library stream and meet in
 * Extract, which gives ParseComments a display server that forwards the comments. Failures are not
 * returned but set as the current error.
 */
#include "components/pageitems/eps/import/ICommentExtractor.h"
#include "components/pageitems/eps/import/ParserSetUp.h"
#include "components/pageitems/eps/model/EPSErrors.h"
#include "enginebinding/Glyphane.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/streams/StreamUtil.h"

namespace {

class CommentExtractorServer final : public qdf_BaseClass<IvrnServer_Display> {
public:
    explicit CommentExtractorServer(ICommentExtractor::Callback callback) : fCallback(std::move(callback)) {}

    VRNStatus Comment(IvrnServer_Stream* comment) override
    {
        // Without a callback the comments are dropped, yet the parse still runs to its end and
        // counts as a success.
        if (fCallback)
            fCallback(comment);
        return kVRNSuccess;
    }

private:
    const ICommentExtractor::Callback fCallback;
};

// One dictionary serves throughout: the stream's information goes in first, then the parser's
// defaults, then the request for comments.
VRNStatus ParseComments(IvrnServer_Stream& stream, IvrnServer_Display& server)
{
    const auto params = VRNNewDictionary();
    VRNFormatID format;
    if (const VRNStatus status = VRNGetStreamInfo(stream, format, *params); status != kVRNSuccess)
        return status;

    const auto fontServer = VRNNewFontServer(GlyphaneMain::NewFontSet(true).Get());
    const auto context = VRNNewContext(fontServer.get(), VRNContextMode::kCommentsOnly);
    const auto page = VRNNewPage({0, 0, 72, 72}, 72);
    VRNPtr<IvrnParser> parser;
    const VRNStatus status = VRNNewParser(format, context.get(), VRNNewIdleServer().get(), page.get(), &server, parser);
    if (!parser)
        return status;

    parser->GetDefaultParams(*params);
    // Read back after the defaults are in, so that only reportComments changes and the other
    // common settings keep their values.
    auto common = params->Get(vrnKeyCommonParserParams).value_or(VRNCommonParserParams{});
    common.reportComments = true;
    params->Set(vrnKeyCommonParserParams, common);
    return parser->Parse(*params, stream);
}

class CommentExtractor final : public CXoUnknown<ICommentExtractor> {
public:
    using CXoUnknown::CXoUnknown;

    void SetCallback(Callback callback) override { fCallback = std::move(callback); }

    void ExtractFromStream(IXoStream* stream, uint32_t length) override
    {
        // A null stream or a length of 0 does nothing and sets no error.
        if (stream && length != 0)
            Extract(NewLibraryStream(stream, length));
    }

    void ExtractFromFile(const PWFile& file) override
    {
        if (FileUtils::DoesFileExist(file))
            ExtractFromFileStream(file);
        else
            SetEPSError(kEPSFileNotFoundError);
    }

private:
    // A file that exists but cannot be opened gives the same error as a missing one.
    void ExtractFromFileStream(const PWFile& file)
    {
        if (const auto stream = StreamUtil::CreateFileStreamRead(file))
            Extract(NewLibraryStream(stream));
        else
            SetEPSError(kEPSFileNotFoundError);
    }

    void Extract(const VRNPtr<IvrnServer_Stream>& stream)
    {
        // The server keeps its own copy of the callback, so a SetCallback during the parse affects
        // only later extractions.
        const auto server = MakeVRN<CommentExtractorServer>(fCallback);
        if (const VRNStatus status = stream ? ParseComments(*stream, *server) : kVRNCannotParse; status != kVRNSuccess)
            SetVRNError(status);
    }

    Callback fCallback;
};

} // namespace

REGISTER_IMPLEMENTATION(CommentExtractor, kCommentExtractorImpl);
