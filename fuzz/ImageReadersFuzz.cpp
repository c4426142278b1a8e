// The OPI engine's image readers, each on a file of its own: TIFF, Scitex CT, the native format and EPS, DCS and DCS2.
// The first piece is the image; a further piece is a plate file, its path on its first line.
#include "fuzz/FuzzBytes.h"
#include "fuzz/ReadImage.h"
#include "tests/support/MemoryOpiHost.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const uint8_t choice = in.Byte();
    MemoryOpiHost host;
    host.files["/images/image"] = in.Piece();
    while (!in.Rest().empty()) {
        const std::string_view file = in.Piece();
        const size_t lineEnd = std::min(file.find('\n'), file.size());
        host.files[std::string(file.substr(0, lineEnd))] = file.substr(std::min(lineEnd + 1, file.size()));
    }
    if (choice & 0x80)
        host.allocationsLeft = choice >> 3 & 0x0F;
    const ImageReaderProcs* reader = host.readers[choice % host.readers.size()];
    const OpiReaderFileProcs& procs = host.FileProcs();

    OpiStream stream = nullptr;
    if (procs.openStream(&stream, "/images/image") != kOpiNoError)
        std::abort();
    ReadImage(*reader, procs, stream, "/images/image", choice);
    procs.closeStream(stream);
    if (!host.IsClean())
        std::abort();
    return 0;
}
