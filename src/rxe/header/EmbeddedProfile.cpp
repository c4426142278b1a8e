/*
 * Notes where an embedded ICC profile starts and how it is encoded, and decodes it only when its
 * bytes are asked for. ReadComment must succeed first, since Bytes depends on the file, offset and
 * encoding that it stores. An empty buffer stands for "not decoded yet", so a failed decode is
 * tried again at the next call.
 */
#include "rxe/header/EmbeddedProfile.h"

#include "rxe/filters/Ascii85Filter.h"
#include "rxe/filters/AsciiHexFilter.h"
#include "rxe/filters/CommentFileReader.h"
#include "rxe/header/TextCursor.h"

namespace RXE {
namespace {

constexpr std::string_view kCommentPrefix = "%%BeginICCProfile:";
constexpr size_t kMaxCommentSize = 512;

Ref<BufferFilter> NewProfileFilter(const Ref<RXEFileReader>& file, uint64_t offset, bool isHexadecimal)
{
    using Content = CommentFileReader::Content;
    if (isHexadecimal)
        return MakeRef<AsciiHexFilter>(MakeRef<CommentFileReader>(file, Content::kHexadecimal), offset);
    return MakeRef<Ascii85Filter>(MakeRef<CommentFileReader>(file, Content::kBase85), offset);
}

} // namespace

RXEResult EmbeddedProfile::ReadComment(const Ref<RXEFileReader>& file, uint64_t offset)
{
    if (!EnsureReaderOpen(file))
        return kRXEIOError;
    const std::string comment = ReadBytesAt(*file, offset, kMaxCommentSize);
    TextCursor cursor(comment);
    cursor.Skip(kCommentPrefix.size());

    // The profile's name in parentheses and a count come first; neither is needed.
    cursor.SkipBlanks();
    // ReadPSString expects the opening parenthesis to be consumed already.
    cursor.Skip(1);
    cursor.ReadPSString();
    cursor.ParseNumber();

    const std::string_view type = cursor.ReadRestOfLine();
    if (type != "Hex" && type != "ASCII")
        return kRXEBadFormatError;
    cursor.NextLine();
    // The members are set only once the type is accepted, so a refused line leaves the former
    // state. The cursor counts from the line's start, hence the added offset.
    fFile = file;
    fDataOffset = offset + cursor.Position();
    fIsHexadecimal = type == "Hex";
    return kRXENoError;
}

ByteSpan EmbeddedProfile::Bytes()
{
    if (fBytes.empty() && EnsureReaderOpen(fFile))
        Load();
    return fBytes;
}

void EmbeddedProfile::Load()
{
    const Ref<BufferFilter> filter = NewProfileFilter(fFile, fDataOffset, fIsHexadecimal);
    GrowableBufferDataSink sink(fBytes);
    filter->Decode(sink, std::numeric_limits<uint32_t>::max());
    // A failure may come after some bytes were written; a partial profile is not handed out.
    if (filter->HasFailed())
        fBytes.clear();
}

} // namespace RXE
