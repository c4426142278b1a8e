/*
 * Runs the loop that text decoders share: `Decode` asks `DecodeBlock` for output, which draws its
 * input through `NextCharacter` and `Fill`. Input that is read but not yet decoded waits for the
 * next call.
 */
#include "rxe/filters/BufferFilter.h"

#include <algorithm>

namespace RXE {

constexpr size_t kBlockSize = 0x40000;

bool BufferFilter::Reset()
{
    fNext = fEnd = nullptr;
    fState = State::kReading;
    return FileFilter::Reset();
}

size_t BufferFilter::Decode(RXEDataSink& sink, size_t count)
try {
    // Later calls resize to the same size, so `fNext` and `fEnd` still point at unread input.
    fInput.resize(kBlockSize);
    fOutput.resize(kBlockSize);
    size_t delivered = 0;
    while (delivered < count && !HasFailed()) {
        const size_t made = DecodeBlock({fOutput.data(), std::min(kBlockSize, count - delivered)});
        if (made == 0)
            break;
        if (sink.Write({fOutput.data(), made}))
            delivered += made;
        else
            fState = State::kFailed;
    }
    return delivered;
} catch (const std::bad_alloc&) {
    fState = State::kFailed;
    return 0;
}

bool BufferFilter::Fill()
{
    fNext = fInput.data();
    fEnd = fNext + ReadSource(fInput);
    return fNext != fEnd;
}

} // namespace RXE
