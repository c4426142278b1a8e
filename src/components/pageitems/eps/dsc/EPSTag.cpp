/*
 * Keeps a record as three byte strings and decodes numbers only when a getter asks. Set marks the
 * record with this machine's byte order, and ReadWrite carries the mark and the parts along
 * unchanged. Part compares the mark to choose the order for PartReader, through which the number
 * getters go; text is taken straight from the parts.
 */
#include "components/pageitems/eps/dsc/EPSTag.h"

#include "sdk/streams/IXoStream.h"
#include "sdk/support/ByteReader.h"

/// Reads the numbers of one part in the byte order of their writer.
class EPSTag::PartReader {
public:
    PartReader(std::string_view part, std::endian order) : fIn(AsBytes(part)), fOrder(order) {}

    /// Whether the part held all the values.
    template <class... Values>
    bool Read(Values&... values)
    {
        (ReadOne(values), ...);
        // Asked once, after all the reads. The outputs are assigned even when the part runs out,
        // so they count only if this is true.
        return fIn.Ok();
    }

private:
    // Integers take their own size, while a real is read as eight bytes and its bits are then
    // taken as a double. An ink is its index and then its amount; anything else is read element by
    // element.
    template <class Value>
    void ReadOne(Value& value)
    {
        if constexpr (std::is_integral_v<Value>)
            value = fIn.Read<Value>(fOrder);
        else if constexpr (std::is_floating_point_v<Value>)
            value = std::bit_cast<double>(fIn.Read<uint64_t>(fOrder));
        else if constexpr (std::is_same_v<Value, XoHIFICOLOR::Ink>)
            Read(value.index, value.amount);
        else
            for (auto& element : value)
                ReadOne(element);
    }

    ByteReader fIn;
    std::endian fOrder;
};

void EPSTag::Set(EPSTagKind kind, std::string_view part1, std::string_view part2, std::string_view part3)
{
    fKind = kind;
    fByteOrderMark = kNativeOrderMark;
    fParts = {std::string(part1), std::string(part2), std::string(part3)};
}

EPSTag::PartReader EPSTag::Part(size_t index) const
{
    constexpr std::endian kOtherOrder =
        std::endian::native == std::endian::big ? std::endian::little : std::endian::big;
    // A mark written in the other byte order reads as 0xFE7A here, which is unequal and selects
    // that order.
    return {fParts[index], fByteOrderMark == kNativeOrderMark ? std::endian::native : kOtherOrder};
}

uint32_t EPSTag::GetTotalLength() const
{
    return static_cast<uint32_t>(fParts[0].size() + fParts[1].size() + fParts[2].size());
}

bool EPSTag::GetBytes(std::string& data) const
{
    data = fParts[0];
    return true;
}

bool EPSTag::GetString(XoString& text) const
{
    text = XoString::Plain(fParts[0]);
    return true;
}

bool EPSTag::GetShort(uint16_t& value) const
{
    return Part(0).Read(value);
}

bool EPSTag::GetRect(XoRect& box) const
{
    return Part(0).Read(box.left, box.top, box.right, box.bottom);
}

bool EPSTag::GetStringPair(XoString& first, XoString& second) const
{
    second = XoString::Plain(fParts[1]);
    // A plate section has the same kind as a plate file but keeps reals in parts two and three.
    // The third part gives it away, so its bytes are not taken for a file name.
    return GetString(first) && !HasThirdPart();
}

bool EPSTag::GetNameAndShorts(XoString& name, ImageDataValues& values) const
{
    return GetString(name) && Part(1).Read(values);
}

bool EPSTag::GetNameAndShort(XoString& name, uint16_t& wholePartOfReal) const
{
    double real = 0;
    const bool found = GetString(name) && Part(1).Read(real);
    // A real beyond 16 bits is held to the limit: 70000 gives 65535.
    wholePartOfReal = SaturatingCast<uint16_t>(real);
    return found;
}

bool EPSTag::GetNameAndThreeReals(XoString& name, std::array<double, 3>& values) const
{
    return GetString(name) && Part(1).Read(values);
}

bool EPSTag::GetNameAndFourReals(XoString& name, std::array<double, 4>& values) const
{
    return GetString(name) && Part(1).Read(values);
}

bool EPSTag::GetNameAndVersion(XoString& name, ProcSetVersion& version) const
{
    // A real of 8 bytes, a revision of 2 and a padding of 6 make 16 bytes. The padding is read
    // too, so a part that lacks it is refused.
    Padding padding;
    return GetString(name) && Part(1).Read(version.version, version.revision, padding);
}

bool EPSTag::GetNameAndMultiInk(XoString& name, MultiInkColor& color) const
{
    Padding padding;
    const bool found = GetString(name) && Part(1).Read(color.values, color.inks.count, color.inks.inks, padding);
    // The count comes from stored data, so it is limited before a caller loops by it.
    color.inks.count = std::min(color.inks.count, XoHIFICOLOR::kMaxInks);
    return found;
}

bool EPSTag::GetNameAndTwoReals(XoString& name, double& first, double& second) const
{
    return GetString(name) && Part(1).Read(first) && Part(2).Read(second);
}

void EPSTag::ReadWrite(IXoStream* stream)
{
    stream->Xfer(fKind);
    // The mark must keep the order of the parts, which no stream swaps.
    stream->XferByte(&fByteOrderMark, sizeof fByteOrderMark);
    // Empty parts are transferred as well, so that reading meets the same three strings that
    // writing left.
    for (std::string& part : fParts)
        stream->XferString(part);
}
