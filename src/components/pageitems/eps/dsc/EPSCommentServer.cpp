/*
 * Runs a comment scanner over an EPS and turns the outcome into a result code. The constructors
 * choose the handler that receives the comments, then make a scanner that stays for later calls,
 * so its state carries over from one stream to the next. ParseStream first finds the PostScript in
 * a whole file, while Parse takes a stream as it stands; both end in Scan.
 */
#include "components/pageitems/eps/dsc/EPSCommentServer.h"

#include "components/pageitems/eps/dsc/CVRNServer_Stream.h"
#include "components/pageitems/eps/dsc/ClientNotifiers.h"
#include "components/pageitems/eps/dsc/TagRecorder.h"
#include "components/pageitems/eps/dsc/scanner/DSCScanner.h"
#include "sdk/streams/IXoStream.h"

namespace {

using Section = DOSEPSBinaryHeader::Section;

class ServerStreamInput final : public DSCInput {
public:
    explicit ServerStreamInput(IvrnServer_Stream& stream) : fStream(stream) {}

    size_t Read(std::span<char> buffer) override
    {
        auto count = static_cast<uint32_t>(buffer.size());
        const VRNStatus status = fStream.Read(buffer.data(), count);
        // A short read at the end still delivers its bytes; any other status counts as nothing
        // read.
        return status == kVRNSuccess || status == kVRNEndOfStream ? count : 0;
    }
    void Seek(uint64_t position) override
    {
        // Limited before it is narrowed to 32 bits, or position 4294967297 would wrap round to 1.
        fStream.Seek(static_cast<uint32_t>(std::min<uint64_t>(position, fStream.GetLength())));
    }
    uint64_t Tell() override { return fStream.Tell(); }

private:
    IvrnServer_Stream& fStream;
};

/// Nothing when the file begins like a DOS header but has no sound one.
std::optional<Section> FindPostScript(IXoStream* stream, uint32_t length)
{
    stream->Seek(0);
    const std::string start = stream->ReadBytes(DOSEPSBinaryHeader::kSize);
    // The first byte alone decides whether a DOS header is expected. An empty file counts as plain
    // PostScript.
    if (start.empty() || AsBytes(start).front() != DOSEPSBinaryHeader::kMagic.front())
        return Section{.offset = 0, .length = length};
    const std::optional<DOSEPSBinaryHeader> header = DOSEPSBinaryHeader::Parse(AsBytes(start));
    if (!header || header->postScript.offset > length)
        return std::nullopt;
    const Section claimed = header->postScript;
    // The offset is known to be within the file, so the subtraction cannot wrap. In a file of 1000
    // bytes, a section at 30 that claims 2000 is cut to 970.
    return Section{.offset = claimed.offset, .length = std::min(claimed.length, length - claimed.offset)};
}

} // namespace

EPSCommentServer::EPSCommentServer(std::unique_ptr<DSCHandler> handler, bool recordsTags, const EPSImportFlags& flags)
    : fHandler(std::move(handler)), fOptions{.details = recordsTags,
                                             .inkColors = flags.readInkColors,
                                             .opi = flags.readOPILinks,
                                             .continueForCreator = flags.readPastHeader}
{
    ResetScanner();
}

EPSCommentServer::EPSCommentServer(EPSConversionClient& client, const EPSImportFlags& flags)
    : EPSCommentServer(std::make_unique<ConversionNotifier>(client), false, flags)
{
}

EPSCommentServer::EPSCommentServer(EPSDisplayListClient& client, const EPSImportFlags& flags)
    : EPSCommentServer(std::make_unique<DisplayListNotifier>(client), false, flags)
{
}

// Without a table, a plain handler takes the callbacks, so the scan still runs and gives its
// result.
EPSCommentServer::EPSCommentServer(IEPSTagTable* table, const EPSImportFlags& flags)
    : EPSCommentServer(table ? std::make_unique<TagRecorder>(table) : std::make_unique<DSCHandler>(), true, flags)
{
}

EPSCommentServer::~EPSCommentServer()
{
    // The scanner was built on a reference to the handler, so it goes first.
    FreeScanner();
}

void EPSCommentServer::ResetScanner()
{
    fScanner = std::make_unique<DSCScanner>(*fHandler, fOptions);
}

CommentScanResult EPSCommentServer::Scan(IvrnServer_Stream& stream, Section postScript)
{
    ServerStreamInput input(stream);
    return fScanner->Scan(input, postScript) ? kCommentsScanned : kNotPostScript;
}

void EPSCommentServer::FreeScanner()
{
    fScanner.reset();
}

CommentScanResult EPSCommentServer::Parse(IvrnServer_Stream* stream)
{
    return stream ? Scan(*stream, {}) : kCommentsScanned;
}

CommentScanResult EPSCommentServer::ParseStream(IXoStream* stream, uint32_t length)
{
    const std::optional<Section> postScript = FindPostScript(stream, length);
    if (!postScript)
        return kBadDOSHeader;
    stream->Seek(postScript->offset);
    // Gets the length of the whole file, not of the section, because its positions count from the
    // start of the file.
    CVRNServer_Stream serverStream(stream, length);
    return Scan(serverStream, *postScript);
}
