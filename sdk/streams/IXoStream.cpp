#include "sdk/streams/IXoStream.h"

#include <algorithm>

int64_t IXoStream::Length()
{
    const int64_t position = Tell();
    const int64_t length = Seek(0, kSeekFromEnd);
    Seek(position);
    return length;
}

bool IXoStream::Write(std::string_view bytes)
{
    const auto count = static_cast<int64_t>(bytes.size());
    return IsWriting() && XferByte(const_cast<char*>(bytes.data()), count) == count;
}

std::string IXoStream::ReadBytes(int64_t limit)
{
    constexpr int64_t kFirstBlock = 4096, kLargestBlock = 1 << 20;
    // What a caller asks for is taken in one piece up to a block's size, so that a stored string is not copied again
    // each time the blocks double; a larger claim, which the stream may not bear out, is met as it is read.
    const int64_t first = limit <= kLargestBlock ? limit : kFirstBlock;
    std::string bytes;
    for (int64_t length = 0; length < limit && IsReading();) {
        const int64_t wanted =
            std::min(length == 0 ? first : std::clamp(length, kFirstBlock, kLargestBlock), limit - length);
        bytes.resize(length + wanted);
        const int64_t read = XferByte(bytes.data() + length, wanted);
        bytes.resize(length += read);
        if (read == 0)
            break;
    }
    return bytes;
}

void IXoStream::XferRealNumber(XoReal* values, int32_t count)
{
    std::for_each_n(values, count, [this](XoReal& value) { Xfer(value); });
}

void IXoStream::XferBool(bool& value)
{
    int16_t stored = value;
    Xfer(stored);
    if (IsReading())
        value = stored != 0;
}

void IXoStream::XferString(std::string& bytes)
{
    auto length = static_cast<int32_t>(bytes.size());
    Xfer(length);
    if (IsWriting())
        Write(bytes);
    else
        bytes = ReadBytes(length);
    if (static_cast<int64_t>(bytes.size()) != length)
        Fail();
}
