#include "components/pageitems/eps/dsc/scanner/InputWindow.h"

#include <cstring>

namespace dsc {
namespace {

constexpr size_t kBlockSize = 16384;
/// PostScript of up to this length is simply read to its end.
constexpr uint32_t kLongestUnsearched = 1024;
constexpr std::string_view kTrailer = "%%Trailer";

/// The index of the line break before the block's last trailer comment.
std::optional<size_t> LastTrailerIn(std::string_view block)
{
    std::optional<size_t> last;
    for (size_t at = block.find(kTrailer, 1); at != block.npos; at = block.find(kTrailer, at + 1)) {
        if (block[at - 1] == '\n' || block[at - 1] == '\r')
            last = at - 1;
    }
    return last;
}

} // namespace

void InputWindow::Open(DSCInput& input, DOSEPSBinaryHeader::Section postScript)
{
    fInput = &input;
    fPostScript = postScript;
    fBegin = fEnd = 0;
    fExhausted = false;
}

bool InputWindow::ReadMore()
{
    if (fExhausted)
        return false;
    std::memmove(fBuffer.data(), fBuffer.data() + fBegin, fEnd - fBegin);
    fEnd -= fBegin;
    fBegin = 0;
    size_t wanted = std::min(kBlockSize, kSize - fEnd);
    // What follows the PostScript of a DOS file is its previews, which are no text.
    if (fPostScript.End() > 0)
        wanted = std::min<uint64_t>(wanted, fPostScript.End() - std::min(fPostScript.End(), fInput->Tell()));
    const std::span room = std::span(fBuffer).subspan(fEnd, wanted);
    const size_t count = room.empty() ? 0 : fInput->Read(room);
    fEnd += count;
    fExhausted = count == 0;
    return !fExhausted;
}

void InputWindow::Skip(uint64_t count)
{
    if (count <= Text().size())
        Consume(count);
    else
        Restart(Position() + count);
}

void InputWindow::SearchTrailer()
{
    if (fPostScript.length <= kLongestUnsearched)
        return;
    const uint64_t position = Position();
    Restart(FindLastTrailer(position, fPostScript.End()).value_or(position));
}

void InputWindow::Restart(uint64_t position)
{
    fInput->Seek(position);
    Open(*fInput, fPostScript);
}

std::optional<uint64_t> InputWindow::FindLastTrailer(uint64_t from, uint64_t to)
{
    for (uint64_t start = to; start > from;) {
        start -= std::min<uint64_t>(kBlockSize, start - from);
        // Blocks overlap, so that a comment that straddles two is seen whole.
        const size_t wanted = std::min<uint64_t>(kBlockSize + kTrailer.size(), to - start);
        fInput->Seek(start);
        // An input may give less than is asked for.
        size_t count = 0;
        while (const size_t read = count < wanted ? fInput->Read(std::span(fBuffer).subspan(count, wanted - count)) : 0)
            count += read;
        if (const std::optional<size_t> index = LastTrailerIn({fBuffer.data(), count}))
            return start + *index;
    }
    return std::nullopt;
}

} // namespace dsc
