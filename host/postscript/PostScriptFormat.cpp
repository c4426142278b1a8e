#include "host/postscript/PostScriptFormat.h"

#include "host/graphics/PDFWalker.h"
#include "host/postscript/DSCDocument.h"
#include "host/postscript/GeometryConversion.h"
#include "host/postscript/InterpretationCache.h"
#include "host/postscript/RecordPort.h"

#include <charconv>

namespace {

/// How many of the interpreter's pixels across a strip is taken for a line: one, and a little for the rounding of the
/// numbers that the writer writes.
constexpr float kThinStrip = 1.125F;

/// The stream's own box is the interpreter's page whatever the caller's, so that one run serves all callers.
VRNBox InterpreterPage(const VRNBox& stated)
{
    constexpr VRNBox kLetterAndA4{0, 0, 612, 842};
    return stated == VRNBox{} || !IsFinite(stated) ? kLetterAndA4 : WithCornersInOrder(stated);
}

/// Turns the interpreter's marks back into comments. The PostScript can forge marks, so each must lead on to a
/// further comment line.
class CommentMarks {
public:
    CommentMarks(std::string_view postScript, RecordPort& port) : fPostScript(postScript), fPort(port) {}

    void operator()(std::string_view tag)
    {
        size_t end = 0;
        std::from_chars(tag.data(), tag.data() + tag.size(), end);
        if (end <= fDone)
            return;
        if (const auto comment = CommentEndingAt(fPostScript, end)) {
            fDone = end;
            fPort.Comment(*comment);
        }
    }

private:
    std::string_view fPostScript;
    RecordPort& fPort;
    size_t fDone = 0;
};

} // namespace

std::optional<StreamInfo> PostScriptFormat::Describe(std::string_view bytes) const
{
    const auto document = DSCDocument::Open(bytes);
    return document ? std::optional(document->Info()) : std::nullopt;
}

std::optional<StreamInfo> PostScriptFormat::DescribeStart(std::string_view start) const
{
    const auto document = DSCDocument::Open(start);
    return document && document->IsHeaderConclusive() ? std::optional(document->Info()) : std::nullopt;
}

VRNStatus PostScriptFormat::Draw(const DrawRequest& request, RecordPort& port) const
{
    const auto document = DSCDocument::Open(request.bytes);
    if (!document)
        return kVRNInvalidFile;
    const InterpreterJob job{.postScript = document->PostScript(),
                             .page = InterpreterPage(document->Info().bounds),
                             .encapsulated = document->DeclaresEPSF(),
                             .defaultFont = request.defaultFont};
    Interpretation result = InterpretationCache::Instance().Interpret(job, [&] { return port.Poll(0); });
    port.NoteErrorReport(std::move(result.errorReport));
    if (result.pdf.empty())
        return result.status == kVRNSuccess ? kVRNCannotParse : result.status;

    // The clips that the interpreter was given as lines come as strips one of its pixels wide.
    port.TakeThinSubpathsToLines(job.PixelSize() * kThinStrip);
    port.Translate(job.page.x0, job.page.y0);
    port.Scale(job.PageUnit(), job.PageUnit());
    try {
        PDFWalker walker(std::move(result.pdf));
        walker.Play(port, CommentMarks(job.postScript, port),
                    [&](float done) { return port.Poll(done) != kVRNSuccess; });
        port.NoteOmission(static_cast<uint32_t>(walker.SkippedOperations()));
    } catch (const GraphicsError&) {
        // The error in the PostScript says more than the damage that it left.
        if (result.status == kVRNSuccess)
            throw;
    }
    return result.status;
}

void PostScriptFormat::ReadComments(std::string_view bytes, RecordPort& port) const
{
    const auto document = DSCDocument::Open(bytes);
    if (!document)
        return;
    DSCCommentReader reader(document->PostScript());
    while (const auto comment = reader.Next()) {
        if (port.Poll(float(reader.Position()) / float(document->PostScript().size())) != kVRNSuccess)
            return;
        port.Comment(*comment);
    }
}
