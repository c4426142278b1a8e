/*
 * Steps through PostScript by file offset: each read fills the same buffer, which is then cut to
 * one line, so a view from `Line` lasts only until the next read.
 */
#include "opiengine/readers/EpsLineReader.h"

#include "opiengine/OpiCommentText.h"
#include "sdk/support/DOSEPSBinaryHeader.h"

ImageReaderCode EpsLineReader::Start(uint64_t offset)
{
    if (const ImageReaderCode code = ReadAt(offset))
        return code;
    if (const auto header = DOSEPSBinaryHeader::Parse(AsBytes(Line())); header && offset == 0) {
        if (const ImageReaderCode code = ReadAt(header->postScript.offset))
            return code;
    }
    const bool isPostScript = Line().starts_with("%!PS");
    // With no length, `NextOffset` stays here and the first `Next` returns the `%!PS` line itself.
    fLength = 0;
    return isPostScript ? kImageReaderNoError : kImageReaderNotThisFormat;
}

ImageReaderCode EpsLineReader::Next()
{
    const ImageReaderCode code = ReadAt(NextOffset());
    fLength -= OpiNextLine(Line()).size();
    return code;
}

ImageReaderCode EpsLineReader::ReadAt(uint64_t offset)
{
    fOffset = offset;
    return fFile.ReadAt(offset, fBytes, fLength);
}
