// The stored data of every persistent implementation of the plug-in, read from a memory stream as a document's row
// is: EPS attributes, tag tables, DCS plates, OPI links, text records, QR codes, placing options, SVG and MathML.
#include "fuzz/FuzzBytes.h"
#include "fuzz/StoredImplementations.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<StoredImplementation> kStored = FindStoredImplementations();
    FuzzBytes in(data, size);
    const StoredImplementation& stored = kStored[in.Byte() % kStored.size()];
    // Whatever an instance makes of the bytes, it reads back what it writes and writes that again unchanged.
    const std::string written = ReadAndWrite(stored, std::string(in.Rest()));
    if (ReadAndWrite(stored, written) != written)
        std::abort();
    return 0;
}
