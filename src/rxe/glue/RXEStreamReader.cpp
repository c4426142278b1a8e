/*
 * Adapts a host stream to the file interface of the reading library, turning the host's signed
 * counts and positions into unsigned ones and back.
 */
#include "rxe/glue/RXEStreamReader.h"

#include "sdk/streams/StreamUtil.h"

#include <algorithm>

RXEStreamReader::RXEStreamReader(IXoStream* stream, const XoString& path)
    : fStream(InterfacePtr<IXoStream>::Share(stream)), fName(path.GetPlatformString())
{
}

size_t RXEStreamReader::Read(std::span<uint8_t> buffer)
{
    // A negative count from the stream becomes 0, as it would otherwise turn into a huge size_t.
    return fStream ? std::max<int64_t>(fStream->XferByte(buffer.data(), std::ssize(buffer)), 0) : 0;
}

void RXEStreamReader::Seek(uint64_t position)
{
    // Positions past INT64_MAX are held there, since the cast would make them negative.
    if (fStream)
        fStream->Seek(static_cast<int64_t>(std::min<uint64_t>(position, INT64_MAX)));
}

RXE::Ref<RXE::RXEFileReader> RXEStreamReaderFactory::Create(const std::string& path)
{
    const InterfacePtr<IXoStream> stream = StreamUtil::CreateFileStreamRead(PWFile(path));
    if (!stream)
        return {};
    return RXE::MakeRef<RXEStreamReader>(stream, XoString::Plain(path));
}
