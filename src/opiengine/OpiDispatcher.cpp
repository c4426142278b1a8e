#include "opiengine/OpiDispatcher.h"

#include "opiengine/OpiErrors.h"
#include "opiengine/OpiHandlers.h"
#include "opiengine/OpiReplacement.h"
#include "opiengine/OpiSkips.h"
#include "opiengine/OpiWriter.h"

namespace {

using Step = OpiScanState::Step;

constexpr OpiComment kOpiCommentTable[] = {
    {"%%CompFileName:", OpiHandleCompFile, OpiSkipCompFileBlock},
    {"%CompFileName:", OpiHandleCompFile, OpiSkipCompFileBlock},
    {"% Format: PSImage", OpiHandlePSImage, OpiSkipEmbeddedDocument},
    {"%QDZImageFileName:", OpiHandleOpi13, OpiSkipObjectBlock},
    {"%%BeginOPI:", OpiHandleOpi20, OpiSkipOpi20Block},
    {"%QDZTrapFileName:", OpiHandleTrapFile, OpiSkipLine},
    {"%PlateColor:", OpiHandlePlateColor, OpiSkipLine},
    {"%%PlateColor:", OpiHandlePlateColor, OpiSkipLine},
    {"%BeginSeparation:", OpiHandlePlateColor, OpiSkipLine},
    {"%%IncludeFont:", OpiHandleIncludeFont, OpiSkipLine},
    {"%%IncludeResource:", OpiHandleIncludeFont, OpiSkipLine},
    {"%%IncludeFile:", OpiHandleIncludeFile, OpiSkipLine},
    {"%%HeliosRefID:", OpiHandleHelios, OpiSkipDocument},
    {"%%HeliosIncludeEPS:", OpiHandleHelios, OpiSkipDocument},
    {"%%HeliosIncludeDCS:", OpiHandleHelios, OpiSkipDocument},
    {"%%BoundingBox:", OpiHandleBoundingBox, OpiSkipLine},
};

const OpiComment* CommentAt(std::string_view text)
{
    // The keywords begin much alike, so this one byte rules out most of them cheaply.
    constexpr size_t kTellingByte = 3;
    if (text.size() <= kTellingByte)
        return nullptr;
    for (const OpiComment& comment : kOpiCommentTable) {
        if (text[kTellingByte] == comment.keyword[kTellingByte] && text.starts_with(comment.keyword))
            return &comment;
    }
    return nullptr;
}

/// Moves the position to the next comment of the table or, when there is none, to the scan limit.
const OpiComment* OpiFindNextComment(OpiWindow& window)
{
    for (size_t place = window.Find("%"); place != OpiWindow::kNowhere; place = window.Find("%", place + 1)) {
        if (!window.IsLineStart(place))
            continue;
        window.MoveTo(place);
        if (const OpiComment* comment = CommentAt(window.Rest()))
            return comment;
    }
    window.MoveTo(window.ScanLimit());
    return nullptr;
}

/// Writes, if it is to be kept, and drops what lies before the position, and refills the window from `block`.
OpiCode OpiFlushWindow(OpiEngineContext& context, std::string_view& block)
{
    OpiWindow& window = context.window;
    const size_t written = std::min(context.scan.outputStart, window.Position());
    if (context.scan.outputEnabled) {
        if (const OpiCode code = OpiWriteText(context, window.Held().substr(written, window.Position() - written)))
            return code;
    }
    context.scan.outputStart -= written;
    window.DropPassed();
    window.Fill(block);
    return kOpiNoError;
}

OpiCode Scan(OpiEngineContext& context, std::string_view& block)
{
    const OpiComment* comment = OpiFindNextComment(context.window);
    context.scan = {.step = comment ? Step::kHandlerPending : Step::kScanning,
                    .comment = comment,
                    .inputEnded = context.scan.inputEnded,
                    .outputEnabled = !context.prescanning};
    return OpiFlushWindow(context, block);
}

OpiCode Handle(OpiEngineContext& context)
{
    if (const OpiCode code = context.callbacks.getCancelCode(context.options.hostData))
        return code;
    context.scan.step = Step::kSkipping;
    return context.scan.comment->handle(context);
}

OpiCode Skip(OpiEngineContext& context, std::string_view& block)
{
    const bool ended = context.scan.comment->skip(context);
    if (const OpiCode code = OpiFlushWindow(context, block); code || !ended)
        return code;
    context.scan.step = Step::kScanning;
    return context.scan.replacementWritten ? OpiCloseReplacement(context) : kOpiNoError;
}

OpiCode TakeStep(OpiEngineContext& context, std::string_view& block)
{
    if (context.scan.step == Step::kScanning)
        return Scan(context, block);
    return context.scan.step == Step::kHandlerPending ? Handle(context) : Skip(context, block);
}

/// Works only while the window is full, until an empty block says that the input has ended.
OpiCode OpiProcessInput(OpiEngineContext& context, std::string_view block)
{
    context.scan.inputEnded = block.empty();
    context.window.Fill(block);
    while (context.scan.inputEnded ? !context.window.Held().empty() : !block.empty()) {
        if (const OpiCode code = TakeStep(context, block))
            return code;
        OpiReportChunkProgress(context);
    }
    return kOpiNoError;
}

/// A replaced block that never closes has taken the rest of the input with it.
OpiCode CheckLastBlockClosed(OpiEngineContext& context)
{
    if (context.scan.step != Step::kSkipping || !context.scan.replacementWritten)
        return kOpiNoError;
    const OpiCode code = OpiCloseReplacement(context);
    return code ? code : OpiReportCorrupt(context);
}

} // namespace

OpiCode OpiFilterInput(OpiEngineContext& context)
{
    OpiArray<char> buffer;
    if (!buffer.Allocate(context.fileProcs, OpiWindow::kSize))
        return OpiReportNoMemory(context);
    while (!context.scan.inputEnded) {
        uint32_t got = 0;
        if (const OpiCode code =
                context.callbacks.readInput(context.options.hostData, buffer.data(), buffer.size(), &got))
            return code;
        if (const OpiCode code = OpiProcessInput(context, {buffer.data(), got}))
            return code;
    }
    return CheckLastBlockClosed(context);
}
