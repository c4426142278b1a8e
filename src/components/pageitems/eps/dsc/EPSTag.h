#pragma once

#include "components/pageitems/eps/dsc/IEPSTagTable.h"

/// One record of a tag table: a kind and up to three parts, with numbers in the byte order of the machine that made
/// it. The getters answer false for a part that is too short, or a record of another shape.
class EPSTag {
public:
    /// What fills the version and the multi-ink records to a whole number of reals.
    using Padding = std::array<uint8_t, 6>;

    /// Makes this a record of this machine with copies of the parts.
    void Set(EPSTagKind kind, std::string_view part1, std::string_view part2, std::string_view part3);

    EPSTagKind GetTagKind() const { return fKind; }
    uint32_t GetTotalLength() const;
    bool HasThirdPart() const { return !fParts[2].empty(); }

    /// These read the first part.
    bool GetBytes(std::string& data) const;
    bool GetString(XoString& text) const;
    bool GetShort(uint16_t& value) const;
    bool GetRect(XoRect& box) const;

    /// These read the first part as a name, and the second.
    bool GetStringPair(XoString& first, XoString& second) const;
    bool GetNameAndShorts(XoString& name, ImageDataValues& values) const;
    bool GetNameAndShort(XoString& name, uint16_t& wholePartOfReal) const;
    bool GetNameAndThreeReals(XoString& name, std::array<double, 3>& values) const;
    bool GetNameAndFourReals(XoString& name, std::array<double, 4>& values) const;
    bool GetNameAndVersion(XoString& name, ProcSetVersion& version) const;
    bool GetNameAndMultiInk(XoString& name, MultiInkColor& color) const;
    /// A name, and a real from each of the other parts.
    bool GetNameAndTwoReals(XoString& name, double& first, double& second) const;

    void ReadWrite(IXoStream* stream);

private:
    class PartReader;
    static constexpr uint16_t kNativeOrderMark = 0x7AFE;

    PartReader Part(size_t index) const;

    EPSTagKind fKind = kEPSTagNone;
    uint16_t fByteOrderMark = kNativeOrderMark;
    std::array<std::string, 3> fParts;
};
