/*
 * Passes text to the host and remembers whether the output ends in a line end, so that
 * OpiEndOutputLine adds one only when needed.
 */
#include "opiengine/OpiWriter.h"

#include "opiengine/OpiCommentText.h"

OpiCode OpiWriteText(OpiEngineContext& context, std::string_view text)
{
    while (!text.empty()) {
        // Longer text goes out in pieces of at most 2147483647 bytes.
        const uint32_t count = std::min<size_t>(text.size(), std::numeric_limits<int32_t>::max());
        if (const OpiCode code = context.callbacks.writeOutput(context.options.hostData, text.data(), count))
            return code;
        context.outputEndsLine = OpiIsLineEnd(text[count - 1]);
        text.remove_prefix(count);
    }
    return kOpiNoError;
}

OpiCode OpiEndOutputLine(OpiEngineContext& context)
{
    return context.outputEndsLine ? kOpiNoError : OpiWriteText(context, "\r");
}
