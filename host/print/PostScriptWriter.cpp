/*
 * Writes a print job to its file, and formats numbers, matrices, strings and names as PostScript
 * text. The writer tracks whether the file stands at the start of a line, which `Line` relies on,
 * and the first error, after which `Write` and `Copy` do nothing. Callers can therefore write
 * without checking, but only `Close` reports the failure.
 */
#include "host/print/PostScriptWriter.h"

#include "host/core/DataBase.h"
#include "host/core/FileXferBytes.h"
#include "sdk/streams/StreamUtil.h"

#include <cstring>

namespace {

constexpr float kLargestNumber = 1e30f;
constexpr float kSmallestNumber = 1e-30f;

bool IsPlain(char byte)
{
    return byte >= ' ' && byte <= '~' && byte != '(' && byte != ')' && byte != '\\';
}

} // namespace

PostScriptWriter::PostScriptWriter(const PWFile& file) : fStream(StreamUtil::CreateFileStreamWrite(file))
{
    if (!fStream)
        throw HostError(fmt::format("The print job cannot be begun: {}.", std::strerror(errno)));
}

void PostScriptWriter::Write(std::string_view bytes)
{
    if (HasFailed() || bytes.empty())
        return;
    fIsAtLineStart = bytes.back() == '\n';
    if (!fStream->Write(bytes))
        NoteFailure();
}

void PostScriptWriter::Copy(IXoStream& source, int64_t offset, int64_t length)
{
    if (HasFailed() || length <= 0)
        return;
    FileXferBytes* const from = FileBytesOf(&source);
    FileXferBytes* const to = FileBytesOf(fStream.get());
    if (!from || !to) {
        constexpr int64_t kBlockSize = int64_t(1) << 20;
        source.Seek(offset);
        for (int64_t left = length; left > 0 && !HasFailed();) {
            std::string block = source.ReadBytes(std::min(left, kBlockSize));
            // An empty block before `length` bytes have come means that the source is too short,
            // which fails the job.
            if (block.empty())
                return NoteFailure();
            left -= int64_t(block.size());
            Write(block);
        }
        return;
    }
    // Bytes copied from file to file do not pass through `Write`, so the last one is read by
    // itself to learn whether it ends a line.
    const std::optional<char> last = from->ByteAt(offset + length - 1);
    if (!last || !to->CopyFrom(*from, offset, length))
        return NoteFailure();
    fIsAtLineStart = *last == '\n';
}

void PostScriptWriter::EndLine()
{
    if (!fIsAtLineStart)
        Write("\n");
}

void PostScriptWriter::NoteFailure()
{
    if (!HasFailed())
        fError = errno ? errno : EIO;
}

void PostScriptWriter::Close()
{
    fStream->Close();
    // Closing can itself fail, so the stream is asked only afterwards.
    if (fStream->HasFailed())
        NoteFailure();
    if (HasFailed())
        throw HostError(fmt::format("The print job cannot be written: {}.", std::strerror(fError)));
}

std::string PSNumbers(std::span<const float> values)
{
    std::string text;
    for (const float value : values) {
        // 1e38 is held to 1e30, and 1e-38 becomes 0. NaN fails the comparison and becomes 0 too.
        const float held = std::abs(value) >= kSmallestNumber ? std::clamp(value, -kLargestNumber, kLargestNumber) : 0;
        fmt::format_to(std::back_inserter(text), "{}{}", text.empty() ? "" : " ", held);
    }
    return text;
}

std::string PSNumbers(std::initializer_list<float> values)
{
    return PSNumbers(std::span(values.begin(), values.size()));
}

std::string PSMatrix(const TDXMatrix& m)
{
    return '[' + PSNumbers({m.a, m.b, m.c, m.d, m.tx, m.ty}) + ']';
}

std::string PSString(std::string_view bytes)
{
    std::string text = "(";
    // Three octal digits are always written, `\050` for an opening parenthesis, so that a digit
    // after them is not read as part of the escape.
    for (const char byte : bytes)
        text += IsPlain(byte) ? std::string(1, byte) : fmt::format("\\{:03o}", uint8_t(byte));
    return text + ')';
}

std::string DSCText(std::string_view name)
{
    // An empty name is no word and becomes `()`, so it still holds its place in the comment.
    const bool isWord = !name.empty() && name.find(' ') == name.npos && std::all_of(name.begin(), name.end(), IsPlain);
    return isWord ? std::string(name) : PSString(name);
}
