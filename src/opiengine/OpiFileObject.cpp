/*
 * Reads one section of a file, so that PostScript behind a DOS header is handled like a plain
 * file. Opening sets the section, and the probes and the copy then read through OpiReadFileObject,
 * which moves `position` along with the stream. The probes rewind when they are done and the copy
 * rewinds before it starts, so after opening they can be called in any order.
 */
#include "opiengine/OpiFileObject.h"

#include "opiengine/OpiCommentText.h"
#include "opiengine/OpiErrors.h"
#include "opiengine/OpiWriter.h"
#include "sdk/support/DOSEPSBinaryHeader.h"

OpiCode OpiOpenFileObject(const OpiEngineContext& context, OpiFileObject& object, const char* path)
{
    object = {};
    if (const OpiCode code = OpiOpenStream(context.fileProcs, path, object.stream))
        return code;
    object.length = object.fileSize = context.fileProcs.getStreamSize(object.stream.get());
    std::array<char, 32> start;
    if (object.fileSize >= start.size()) {
        uint32_t got = 0;
        OpiRewindFileObject(context, object);
        if (const OpiCode code = OpiReadFileObject(context, object, start, got))
            return code;
        if (const auto header = DOSEPSBinaryHeader::Parse(AsBytes({start.data(), got}))) {
            object.offset = header->postScript.offset;
            object.length = header->postScript.length;
            // A claimed length of 5000 at offset 1000 in a file of 4000 bytes becomes 3000. With
            // an offset at or past the end the claim stays, so that the copy meets a short read
            // instead of an empty section.
            if (object.offset < object.fileSize)
                object.length = std::min(object.length, object.fileSize - object.offset);
        }
    }
    OpiRewindFileObject(context, object);
    return kOpiNoError;
}

void OpiRewindFileObject(const OpiEngineContext& context, OpiFileObject& object)
{
    // The position must not pass the end, because OpiReadFileObject subtracts it from the unsigned
    // file size.
    object.position = std::min(object.offset, object.fileSize);
    context.fileProcs.seekStream(object.stream.get(), object.position);
}

bool OpiPostScriptBeginsAt(const OpiEngineContext& context, OpiFileObject& object, uint64_t place)
{
    std::array<char, 2> start{};
    bool begins = false;
    // The size is tested first, since the subtraction would wrap for a file of fewer than two
    // bytes.
    if (object.fileSize >= start.size() && place <= object.fileSize - start.size()) {
        object.position = place;
        context.fileProcs.seekStream(object.stream.get(), place);
        uint32_t got = 0;
        begins = OpiReadFileObject(context, object, start, got) == kOpiNoError && start == std::array{'%', '!'};
    }
    OpiRewindFileObject(context, object);
    return begins;
}

bool OpiHoldsPostScript(const OpiEngineContext& context, OpiFileObject& object)
{
    std::array<char, 4096> block;
    OpiRewindFileObject(context, object);
    bool holds = false;
    for (uint64_t left = object.length; left > 0 && !holds;) {
        uint32_t got = 0;
        const OpiCode code =
            OpiReadFileObject(context, object, std::span(block).first(std::min<uint64_t>(left, block.size())), got);
        // A failed or short read ends the loop here, so `left` cannot stand still with `got` at 0.
        holds = code != kOpiNoError ||
                std::any_of(block.begin(), block.begin() + got, [](char c) { return !OpiIsWhitespace(c); });
        left -= got;
    }
    OpiRewindFileObject(context, object);
    return holds;
}

OpiCode OpiReadFileObject(const OpiEngineContext& context, OpiFileObject& object, std::span<char> buffer, uint32_t& got)
{
    got = 0;
    if (const uint32_t count = std::min<uint64_t>(buffer.size(), object.fileSize - object.position)) {
        if (const OpiCode code = context.fileProcs.readStream(object.stream.get(), buffer.data(), count, &got)) {
            got = 0;
            return code;
        }
    }
    object.position += got;
    // At the end of the file nothing is read and `got` is 0, which is an error for any buffer that
    // is not empty.
    return got == buffer.size() ? kOpiNoError : kOpiReadError;
}

OpiCode OpiCopyFileObject(OpiEngineContext& context, OpiFileObject& object, const char* path)
{
    OpiArray<char> buffer;
    if (!buffer.Allocate(context.fileProcs, OpiWindow::kSize))
        return OpiReportNoMemory(context);
    OpiRewindFileObject(context, object);
    uint32_t got = 0;
    for (uint64_t left = object.length; left > 0; left -= got) {
        context.callbacks.idle();
        const OpiCode readCode =
            OpiReadFileObject(context, object, buffer.Span().first(std::min<uint64_t>(left, buffer.size())), got);
        // What did arrive is written before the read error is reported, so a truncated file still
        // yields its beginning.
        if (const OpiCode code = OpiWriteText(context, {buffer.data(), got}))
            return code;
        if (readCode)
            return OpiReportReadError(context, path, readCode);
    }
    return kOpiNoError;
}
