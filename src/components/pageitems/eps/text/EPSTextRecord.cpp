/*
 * Moves a text record through a stream in one of three layouts. The same code reads and writes, as
 * the stream decides the direction, so the order of the calls is the format itself and cannot
 * change without making stored data unreadable.
 */
#include "components/pageitems/eps/text/EPSTextRecord.h"

#include "sdk/streams/IXoStream.h"

#include <algorithm>

namespace {

/// Values that find no room are read all the same, to stay in step with the stream.
void XferFontValues(EPSTextRecord& record, IXoStream* stream)
{
    // The loop needs the count as it was in the stream: of 20 values, 16 are kept and 4 are read
    // into `surplus`. A negative count reads none.
    int32_t count = record.fontValueCount;
    stream->XferInt32(count);
    record.fontValueCount = std::clamp(count, 0, EPSTextRecord::kMaxFontValues);
    int32_t surplus = 0;
    for (int32_t index = 0; index < count && stream->IsGood(); ++index)
        stream->XferInt32(index < EPSTextRecord::kMaxFontValues ? record.fontValues[index] : surplus);
}

} // namespace

void EPSTextRecord::ReadWrite(IXoStream* stream, Form form)
{
    stream->XferAll(recordFlags, fontName, textMatrix, charSpacing, spacing2, wordSpacing, text);
    if (form != Form::kStoredWithoutFontValues) {
        XferFontValues(*this, stream);
        stream->XferAll(fontKindFlag, verticalFlag);
    }
    if (form == Form::kWithoutSwatches)
        stream->XferBool(fillOverprint);
    else
        stream->XferAll(fillSwatch, fillOverprint, strokeSwatch);
    stream->XferAll(strokeOverprint, strokeFlag, lineWidth, lineCap, lineJoin, miterLimit, dashCount, dashPhase);
    // All eleven places are transferred whatever `dashCount` says, so a bad count cannot shift the
    // data.
    stream->XferRealNumber(dashes.data(), kMaxDashes);
    dashCount = std::clamp(dashCount, 0, kMaxDashes);
}
