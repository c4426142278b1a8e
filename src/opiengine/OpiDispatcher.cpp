#include "opiengine/OpiDispatcher.h"

#include "opiengine/OpiCommentText.h"
#include "opiengine/OpiErrors.h"
#include "opiengine/OpiHandlers.h"
#include "opiengine/OpiMappedReads.h"
#include "opiengine/OpiReplacement.h"
#include "opiengine/OpiSkips.h"
#include "opiengine/OpiWriter.h"
#include "sdk/support/ScopeExit.h"

#include <deque>
#include <future>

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

/// How many bytes follow the line of a "%%BeginBinary:" or "%%BeginData:" comment that counts them in bytes, and
/// where they begin; none when the comment counts lines, is malformed or its line does not end in `text`.
std::optional<std::pair<size_t, uint64_t>> CountedBytesAt(std::string_view text)
{
    std::string_view value = text;
    const bool isData = OpiTakePrefix(value, "%%BeginData:");
    if (!isData && !OpiTakePrefix(value, "%%BeginBinary:"))
        return std::nullopt;
    const std::string_view line = OpiLine(value);
    const size_t lineEnd = text.size() - value.size() + line.size();
    const std::string_view number = OpiToken(OpiSkipBlanks(line));
    const std::optional<int64_t> count = OpiParseLong(number);
    // The type and the unit of "%%BeginData:" are optional; bytes are the default unit.
    const std::string_view unit = OpiToken(OpiNextToken(OpiNextToken(OpiSkipBlanks(line))));
    if (number.find_first_not_of("0123456789") != number.npos || !count || *count <= 0 ||
        (isData && !unit.empty() && unit != "Bytes") || lineEnd + 1 >= text.size())
        return std::nullopt;
    // A carriage return and a line feed end the line together.
    const size_t start = lineEnd + (text.substr(lineEnd, 2) == "\r\n" ? 2 : 1);
    return std::pair(start, uint64_t(*count));
}

/// What the scan has come to: a comment of the table, or the start of bytes that a comment has counted.
struct OpiFound {
    const OpiComment* comment = nullptr;
    uint64_t counted = 0;
};

/// Moves the position to the next comment of the table, or to the first byte that a comment counts, or when there is
/// neither, to the scan limit.
OpiFound OpiFindNextComment(OpiWindow& window)
{
    for (size_t place = window.Find("%"); place != OpiWindow::kNowhere; place = window.Find("%", place + 1)) {
        if (!window.IsLineStart(place))
            continue;
        window.MoveTo(place);
        if (const OpiComment* comment = CommentAt(window.Rest()))
            return {.comment = comment};
        if (const auto counted = CountedBytesAt(window.Rest())) {
            window.MoveTo(place + counted->first);
            return {.counted = counted->second};
        }
    }
    window.MoveTo(window.ScanLimit());
    return {};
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
    const OpiFound found = OpiFindNextComment(context.window);
    context.scan = {.step = found.comment   ? Step::kHandlerPending
                            : found.counted ? Step::kPassing
                                            : Step::kScanning,
                    .comment = found.comment,
                    .inputEnded = context.scan.inputEnded,
                    .outputEnabled = !context.prescanning,
                    .passing = found.counted};
    return OpiFlushWindow(context, block);
}

OpiCode WriteIfEnabled(OpiEngineContext& context, std::string_view bytes)
{
    return context.scan.outputEnabled ? OpiWriteText(context, bytes) : kOpiNoError;
}

/// Passes counted bytes from the window and then straight from `block`; the window takes what follows them.
OpiCode Pass(OpiEngineContext& context, std::string_view& block)
{
    OpiWindow& window = context.window;
    uint64_t& passing = context.scan.passing;
    if (!window.Held().empty()) {
        const size_t held = std::min<uint64_t>(passing, window.Held().size());
        if (const OpiCode code = WriteIfEnabled(context, window.Held().substr(0, held)))
            return code;
        window.MoveTo(held);
        window.DropPassed();
        passing -= held;
    }
    if (passing > 0 && window.Held().empty() && !block.empty()) {
        const std::string_view passed = block.substr(0, std::min<uint64_t>(passing, block.size()));
        if (const OpiCode code = WriteIfEnabled(context, passed))
            return code;
        window.PassedBy(passed.size(), passed.back());
        block.remove_prefix(passed.size());
        passing -= passed.size();
    }
    if (passing == 0) {
        context.scan.step = Step::kScanning;
        window.Fill(block);
    }
    return kOpiNoError;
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
    switch (context.scan.step) {
    case Step::kScanning:
        return Scan(context, block);
    case Step::kHandlerPending:
        return Handle(context);
    case Step::kSkipping:
        return Skip(context, block);
    case Step::kPassing:
        return Pass(context, block);
    }
    return kOpiNoError;
}

/// Works only while the window is full, until an empty block says that the input has ended.
OpiCode OpiProcessInput(OpiEngineContext& context, std::string_view block)
{
    context.scan.inputEnded = block.empty();
    if (context.scan.step != Step::kPassing)
        context.window.Fill(block);
    while (context.scan.inputEnded ? !context.window.Held().empty() : !block.empty()) {
        if (const OpiCode code = TakeStep(context, block))
            return code;
        OpiReportChunkProgress(context);
    }
    return kOpiNoError;
}

/// The first place in [`from`, `to`) where the scan would stop, as the input shows it: a comment of the table or one
/// that counts bytes; `to` when there is none.
uint64_t NextStopIn(std::string_view input, uint64_t from, uint64_t to)
{
    const std::string_view range = input.substr(0, to);
    for (size_t place = range.find('%', from); place != range.npos; place = range.find('%', place + 1)) {
        const std::string_view text = input.substr(place, OpiWindow::kSize);
        if ((place == 0 || OpiIsLineEnd(input[place - 1])) && (CommentAt(text) || CountedBytesAt(text)))
            return place;
    }
    return to;
}

/// `NextStopIn`, after which the memory of what it read may go; nothing when that memory went away under the scan, as
/// that of a file that another program cuts short does.
std::optional<uint64_t> ScanMappedPart(const OpiEngineContext& context, std::string_view input, uint64_t from,
                                       uint64_t to)
{
    uint64_t stop = to;
    auto scan = [&] { stop = NextStopIn(input, from, to); };
    if (!OpiReadMapped(input, scan))
        return std::nullopt;
    if (context.callbacks.releaseInput)
        context.callbacks.releaseInput(context.options.hostData, from, stop - from);
    return stop;
}

/// While the scan goes on from the start of the window, writes what it holds and has the host copy what follows up to
/// the scan's next stop, which the input, shown whole, tells; `knownStop` keeps that between calls. Below a least
/// length the copy would cost more than the window does. Where the input's memory goes away, `input` is emptied, and
/// the window reads on from where the copy has come to.
OpiCode CopyToNextStop(OpiEngineContext& context, std::string_view& input, std::optional<uint64_t>& knownStop)
{
    constexpr uint64_t kLeastCopy = uint64_t(1) << 16;
    // A part is copied while the processors' cache still holds what its scan read.
    constexpr uint64_t kPart = uint64_t(1) << 22;
    constexpr size_t kPartsAhead = 2;
    OpiWindow& window = context.window;
    const OpiScanState& scan = context.scan;
    if (scan.step != Step::kScanning || !scan.outputEnabled || scan.outputStart > 0 || window.Position() > 0)
        return kOpiNoError;
    const uint64_t start = window.Consumed();
    uint64_t copiedTo = start + window.Held().size();
    if (copiedTo > input.size())
        return kOpiNoError;
    // No stop lies in [start, scanned); the end of the input is one.
    uint64_t scanned = start;
    std::optional<uint64_t> stop = knownStop && *knownStop >= start ? knownStop : std::nullopt;
    bool lost = false;
    const ScopeExit forget([&] { input = lost ? std::string_view() : input; });
    const auto scanTo = [&](uint64_t to, const auto& find) {
        to = std::min<uint64_t>(to, input.size());
        const std::optional<uint64_t> found = find(to);
        lost = lost || !found;
        if (!found || *found < to || to == input.size())
            stop = found.value_or(scanned);
        scanned = found ? to : scanned;
    };
    if (!stop)
        scanTo(copiedTo + kLeastCopy, [&](uint64_t to) { return ScanMappedPart(context, input, scanned, to); });
    if (lost)
        return kOpiNoError;
    knownStop = stop;
    if (stop && *stop < copiedTo + kLeastCopy)
        return kOpiNoError;
    if (const OpiCode code = OpiWriteText(context, window.Held()))
        return code;
    window.MoveTo(window.Held().size());
    window.DropPassed();
    // The next parts are scanned while this one is copied: the scan costs half as much as the copy, which it would
    // otherwise lengthen by half. Where no thread can be had, each part is scanned when it is due.
    std::deque<std::future<std::optional<uint64_t>>> partsAhead;
    uint64_t launched = scanned;
    for (;;) {
        while (!stop && partsAhead.size() < kPartsAhead && launched < input.size()) {
            const uint64_t to = std::min<uint64_t>(launched + kPart, input.size());
            partsAhead.push_back(std::async(std::launch::async | std::launch::deferred, ScanMappedPart,
                                            std::cref(context), input, launched, to));
            launched = to;
        }
        if (const uint64_t until = stop.value_or(scanned); until > copiedTo) {
            uint64_t copied = 0;
            const OpiCode code = context.callbacks.copyInput(context.options.hostData, until - copiedTo, &copied);
            char last = 0;
            auto readLast = [&] { last = input[copiedTo + copied - 1]; };
            if (copied > 0 && !OpiReadMapped(input, readLast)) {
                lost = true;
                stop = copiedTo + copied;
            }
            if (copied > 0)
                window.PassedBy(copied, last);
            copiedTo += copied;
            if (code || copiedTo < until)
                return code;
        }
        if (stop)
            return kOpiNoError;
        scanTo(scanned + kPart, [&](uint64_t) {
            std::future<std::optional<uint64_t>> part = std::move(partsAhead.front());
            partsAhead.pop_front();
            return part.get();
        });
    }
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

/// Moves all but the last of the counted bytes that the window has not seen from the input to the output, by the
/// host's copy where there is one, else in large blocks; the last byte goes through the window, which so learns that
/// it was at the end of a line or not. Without memory for the blocks they go through the window.
OpiCode PassUnseen(OpiEngineContext& context, OpiArray<char>& blocks)
{
    constexpr uint32_t kBlockSize = 1 << 20;
    uint64_t& passing = context.scan.passing;
    if (context.scan.outputEnabled && context.callbacks.copyInput) {
        uint64_t copied = 0;
        const OpiCode code = context.callbacks.copyInput(context.options.hostData, passing - 1, &copied);
        context.window.PassedBy(copied, 0);
        // Fewer bytes than asked for end the input, and the byte that the window is owed with it.
        passing = copied < passing - 1 ? 0 : 1;
        return code;
    }
    if (blocks.size() == 0 && !blocks.Allocate(context.fileProcs, kBlockSize))
        return kOpiNoError;
    while (passing > 1) {
        uint32_t got = 0;
        const auto wanted = uint32_t(std::min<uint64_t>(passing - 1, blocks.size()));
        if (const OpiCode code = context.callbacks.readInput(context.options.hostData, blocks.data(), wanted, &got))
            return code;
        if (got == 0) {
            passing = 0;
            return kOpiNoError;
        }
        if (const OpiCode code = WriteIfEnabled(context, {blocks.data(), got}))
            return code;
        context.window.PassedBy(got, 0);
        passing -= got;
        context.callbacks.idle();
        OpiReportChunkProgress(context);
    }
    return kOpiNoError;
}

OpiCode OpiFilterInput(OpiEngineContext& context)
{
    OpiArray<char> buffer;
    OpiArray<char> passBlocks;
    if (!buffer.Allocate(context.fileProcs, OpiWindow::kSize))
        return OpiReportNoMemory(context);
    const OpiHostCallbacks& host = context.callbacks;
    std::string_view mapped =
        host.mapInput && host.copyInput ? host.mapInput(context.options.hostData) : std::string_view();
    std::optional<uint64_t> nextStop;
    std::optional<OpiMappedReads> mappedReads;
    if (!mapped.empty())
        mappedReads.emplace();
    while (!context.scan.inputEnded) {
        if (context.scan.step == Step::kPassing && context.scan.passing > 1 && context.window.Held().empty()) {
            if (const OpiCode code = PassUnseen(context, passBlocks))
                return code;
        } else if (!mapped.empty()) {
            if (const OpiCode code = CopyToNextStop(context, mapped, nextStop))
                return code;
        }
        uint32_t got = 0;
        if (const OpiCode code =
                context.callbacks.readInput(context.options.hostData, buffer.data(), buffer.size(), &got))
            return code;
        if (const OpiCode code = OpiProcessInput(context, {buffer.data(), got}))
            return code;
    }
    return CheckLastBlockClosed(context);
}
