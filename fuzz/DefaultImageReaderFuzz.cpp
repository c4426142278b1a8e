// The OPI engine's reader of every raster format that the stand-in imports, on the host's streams.
#include "fuzz/FuzzBytes.h"
#include "fuzz/ReadImage.h"
#include "opiengine/glue/DefaultImageReader.h"
#include "sdk/streams/StreamUtil.h"

#include <cstdlib>

namespace {

// Blocks that `alloc` gave out and `free` has not taken back. It carries over between inputs, so
// it must be 0 after each.
int64_t gLiveBlocks = 0;

IXoStream* StreamOf(OpiStream stream)
{
    return static_cast<IXoStream*>(stream);
}

/// Allocations fail above the size of the largest fair block.
constexpr OpiReaderFileProcs kFileProcs{
    .getStreamSize = [](OpiStream stream) { return static_cast<uint32_t>(StreamOf(stream)->Length()); },
    .tellStream = [](OpiStream stream) { return static_cast<uint32_t>(StreamOf(stream)->Tell()); },
    .seekStream = [](OpiStream stream, uint32_t offset) { StreamOf(stream)->Seek(offset); },
    .readStream = [](OpiStream stream, void* buffer, uint32_t count, uint32_t* got) -> OpiCode {
        // The count read is told through `got` alone, which may be null; the code returned is the
        // same for a short read.
        const int64_t read = StreamOf(stream)->XferByte(buffer, count);
        if (got)
            *got = static_cast<uint32_t>(read);
        return kOpiNoError;
    },
    .alloc = [](size_t size) -> void* {
        // 64 << 20 is 67,108,864 bytes: a request of that size is tried, and one byte more gets
        // null.
        void* block = size <= size_t{64} << 20 ? std::malloc(size) : nullptr;
        gLiveBlocks += block != nullptr;
        return block;
    },
    .free =
        [](void* block) {
            // A null block is not counted, just as a failed `alloc` was not.
            gLiveBlocks -= block != nullptr;
            std::free(block);
        },
    .idle = [] {}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const uint8_t choice = in.Byte();
    const InterfacePtr<IXoStream> stream = StreamUtil::CreateMemoryStreamRead(std::string(in.Rest()));
    ReadImage(kDefaultImageReaderProcs, kFileProcs, stream.get(), "", choice);
    // A block still held after ReadImage returns is a leak, and aborting makes the fuzzer keep the
    // input.
    if (gLiveBlocks != 0)
        std::abort();
    return 0;
}
