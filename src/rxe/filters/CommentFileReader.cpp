/*
 * Strips comment signs from text while copying it, looking far enough ahead to spot the end mark.
 * The mark is not consumed, so further reads stop there again.
 */
#include "rxe/filters/CommentFileReader.h"

namespace RXE {

constexpr std::string_view kEndComment = "%%EndICCProfile";
constexpr size_t kReadSize = 1024;

size_t CommentFileReader::Read(std::span<uint8_t> buffer)
{
    const std::string_view endMark = fContent == Content::kBase85 ? kEndComment : "%%";
    size_t count = 0;
    while (count < buffer.size()) {
        const std::string_view ahead = LookAhead();
        if (ahead.empty())
            break;
        const char character = ahead.front();
        if (character == '%' && !fPassedCommentSign) {
            if (ahead.starts_with(endMark))
                break;
            // In base 85 this lets later signs of the line through: "%5l%u" becomes "5l%u". In
            // hexadecimal it stays false, so each "%" is tested and dropped.
            fPassedCommentSign = fContent == Content::kBase85;
        } else {
            buffer[count++] = character;
            if (character == '\r' || character == '\n')
                fPassedCommentSign = false;
        }
        ++fIndex;
    }
    return count;
}

/// The unread bytes: enough of them to recognise the end comment, unless the file ends first.
std::string_view CommentFileReader::LookAhead()
{
    // Used bytes are erased before more are appended, which keeps the buffer small.
    if (fBuffer.size() - fIndex < kEndComment.size()) {
        fBuffer.erase(0, std::exchange(fIndex, 0));
        AppendBytes(*fInner, kReadSize, fBuffer);
    }
    return std::string_view(fBuffer).substr(fIndex);
}

} // namespace RXE
