/*
 * Passes reads, seeks and position queries on to the host stream; a short read becomes the
 * end-of-stream status, with the bytes that did arrive in the count.
 */
#include "components/pageitems/eps/dsc/CVRNServer_Stream.h"

#include "sdk/streams/IXoStream.h"

VRNStatus CVRNServer_Stream::Read(void* buffer, uint32_t& count)
{
    const uint32_t wanted = count;
    count = static_cast<uint32_t>(fStream->XferByte(buffer, wanted));
    return count == wanted ? kVRNSuccess : kVRNEndOfStream;
}

VRNStatus CVRNServer_Stream::Seek(uint32_t position)
{
    fStream->Seek(position);
    return kVRNSuccess;
}

uint32_t CVRNServer_Stream::Tell()
{
    return static_cast<uint32_t>(fStream->Tell());
}
