/*
 * Keeps the comments of an EPS as records in order of arrival, with a map from each kind to the
 * positions of its records. The numbered getters go through Find, which looks a position up in the
 * map, and then decode that record with a getter of EPSTag. Searches by kind walk the records from
 * a cursor instead, which the numbered getters move too. The map is not stored: AddTag extends it,
 * and reading a stream rebuilds it.
 */
#include "components/pageitems/eps/dsc/EPSTag.h"
#include "components/pageitems/eps/dsc/scanner/DSCValue.h"
#include "components/pageitems/eps/dsc/scanner/PlateFlagID.h"
#include "components/pageitems/eps/model/PlateLinks.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/support/CheckedMath.h"

#include <algorithm>
#include <map>

namespace {

class EPSTagTable final : public CXoUnknown<IEPSTagTable> {
public:
    using CXoUnknown::CXoUnknown;

    TagResult GetNeededFont(int32_t index, XoString& name) override
    {
        return Get({kEPSTagNeededFont}, index, &EPSTag::GetString, name);
    }
    TagResult GetSuppliedFont(int32_t index, XoString& name) override
    {
        return Get({kEPSTagSuppliedFont}, index, &EPSTag::GetString, name);
    }
    TagResult GetNeededProcSet(int32_t index, XoString& name, ProcSetVersion& version) override
    {
        return Get({kEPSTagNeededProcSet}, index, &EPSTag::GetNameAndVersion, name, version);
    }
    TagResult GetSuppliedProcSet(int32_t index, XoString& name, ProcSetVersion& version) override
    {
        return Get({kEPSTagSuppliedProcSet}, index, &EPSTag::GetNameAndVersion, name, version);
    }
    TagResult GetMultiInkColor(int32_t index, XoString& name, MultiInkColor& color) override
    {
        return Get({kEPSTagMultiInkColor}, index, &EPSTag::GetNameAndMultiInk, name, color);
    }
    // The record holds a real, which reaches the caller limited to 16 bits.
    TagResult GetDocumentInk(int32_t index, XoString& name, uint16_t& value) override
    {
        return Get({kEPSTagDocumentInk}, index, &EPSTag::GetNameAndShort, name, value);
    }
    TagResult GetProcessColors(bool& cyan, bool& magenta, bool& yellow, bool& black) override;
    TagResult GetRGBCustomColor(int32_t index, XoString& name, std::array<double, 3>& rgb) override
    {
        return Get({kEPSTagRGBCustomColor}, index, &EPSTag::GetNameAndThreeReals, name, rgb);
    }
    TagResult GetCMYKCustomColor(int32_t index, XoString& name, std::array<double, 4>& cmyk) override
    {
        return Get({kEPSTagCMYKCustomColor}, index, &EPSTag::GetNameAndFourReals, name, cmyk);
    }
    TagResult GetCMYKProcessColor(int32_t index, XoString& name, std::array<double, 4>& cmyk) override
    {
        return Get({kEPSTagCMYKProcessColor}, index, &EPSTag::GetNameAndFourReals, name, cmyk);
    }
    // Images of OPI 1.3 and of OPI 2.0 are counted apart, both from index 0.
    TagResult GetOPI13ImageFile(int32_t index, XoString& file) override
    {
        return Get({kEPSTagOPI13FileName}, index, &EPSTag::GetString, file);
    }
    TagResult GetOPI20ImageFile(int32_t index, XoString& file) override
    {
        return Get({kEPSTagOPI20FileName}, index, &EPSTag::GetString, file);
    }
    TagResult HasDCSPlates(bool& hasPlates) override;
    TagResult GetDCSPlateSection(int32_t index, XoString& plate, int32_t& offset, int32_t& length) override;
    // Counts only plates without a third part, so index 0 is the first plate with a file even if
    // sections were added before it.
    TagResult GetDCSPlateFile(int32_t index, XoString& plate, XoString& file) override
    {
        return Get({kEPSTagPlateFile}, index, &EPSTag::GetStringPair, plate, file);
    }
    TagResult GetBoundingBox(int32_t index, XoRect& box) override
    {
        return Get({kEPSTagBoundingBox}, index, &EPSTag::GetRect, box);
    }
    TagResult GetCreator(int32_t index, XoString& creator) override
    {
        return Get({kEPSTagCreator}, index, &EPSTag::GetString, creator);
    }
    TagResult GetLanguageLevel(int32_t index, uint16_t& level) override
    {
        return Get({kEPSTagLanguageLevel}, index, &EPSTag::GetShort, level);
    }
    TagResult GetDocumentData(int32_t index, XoString& value) override
    {
        return Get({kEPSTagDocumentData}, index, &EPSTag::GetString, value);
    }
    TagResult GetImageData(int32_t index, XoString& name, ImageDataValues& values) override
    {
        return Get({kEPSTagImageData}, index, &EPSTag::GetNameAndShorts, name, values);
    }
    TagResult GetArchImageData(int32_t index, XoString& name, ImageDataValues& values) override
    {
        return Get({kEPSTagArchImageData}, index, &EPSTag::GetNameAndShorts, name, values);
    }
    TagResult GetXMPComment(int32_t index, XoString& value) override
    {
        return Get({kEPSTagXMP}, index, &EPSTag::GetString, value);
    }
    TagResult GetRastronixResources(int32_t index, std::string& data, uint32_t& length) override;
    TagResult GetRastronixResourcesText(int32_t index, XoString& data, uint32_t& length) override;
    TagResult FindLinkPath(const XoString& name, XoString& path) override;

    void AddTag(EPSTagKind kind, std::string_view part1, std::string_view part2, std::string_view part3) override;
    void Clear() override;

    void ResetCursor() override { fCursor = 0; }
    uint32_t GetCursor() const override { return fCursor; }
    // Takes any value; one at or past the end makes NextTagOfKind find nothing.
    void SetCursor(uint32_t cursor) override { fCursor = cursor; }
    TagResult NextTagOfKind(EPSTagKind kind, EPSTag& tag) override;
    TagResult FirstTagOfKind(EPSTagKind kind, EPSTag& tag) override;

    void ReadWrite(IXoStream* stream) override;

private:
    /// The records that one index counts.
    struct Series {
        EPSTagKind kind;
        // Plate files and plate sections share a kind, and this keeps their indexes apart.
        bool isPlateSection = false;

        // The map needs an order; this one compares the kind first and then the flag.
        auto operator<=>(const Series&) const = default;
    };

    // Must run once for each record, in rising order of position, or an index would no longer
    // follow the order of arrival.
    void Index(uint32_t position);
    bool NamesFile(const XoString& name) const;
    /// Leaves the cursor behind the record, or at the start when there is none.
    const EPSTag* Find(Series series, int32_t index);

    // A record that is there but cannot be decoded also gives kTagNotFound. The outputs may have
    // changed by then, so callers should go by the result.
    template <class Decode, class... Outputs>
    TagResult Get(Series series, int32_t index, Decode decode, Outputs&... outputs)
    {
        const EPSTag* tag = Find(series, index);
        return tag && (tag->*decode)(outputs...) ? kTagFound : kTagNotFound;
    }

    VqVector<EPSTag> fTags;
    // Positions rather than pointers, so that they stay right when the list of records moves in
    // memory.
    std::map<Series, std::vector<uint32_t>> fPositions;
    // Shared by the searches and the numbered getters. A caller that uses a getter in the middle
    // of a search must keep the cursor with GetCursor and put it back with SetCursor.
    uint32_t fCursor = 0;
};

void EPSTagTable::Index(uint32_t position)
{
    const EPSTag& tag = fTags[position];
    // The flag can be true only for plates; a third part in a record of another kind does not
    // split its series.
    fPositions[{tag.GetTagKind(), tag.GetTagKind() == kEPSTagPlateFile && tag.HasThirdPart()}].push_back(position);
}

const EPSTag* EPSTagTable::Find(Series series, int32_t index)
{
    ResetCursor();
    const auto positions = fPositions.find(series);
    // The index is a signed number from the caller, so both ends are checked before it reaches the
    // vector.
    if (positions == fPositions.end() || index < 0 || index >= std::ssize(positions->second))
        return nullptr;
    // With a needed font at 0, flags at 1 and another needed font at 2, index 1 of the fonts gives
    // position 2 and leaves the cursor at 3.
    fCursor = positions->second[index];
    // Points into the table's own list, so it has to be used before records are added or cleared.
    return &fTags[fCursor++];
}

TagResult EPSTagTable::GetProcessColors(bool& cyan, bool& magenta, bool& yellow, bool& black)
{
    uint16_t flags = 0;
    // Only the first flags record counts. When there is none, the flags stay 0 and all four
    // answers are false, and the result tells this from a record without process colours.
    const TagResult result = Get({kEPSTagFlags}, 0, &EPSTag::GetShort, flags);
    cyan = flags & kCyanPlateFlag;
    magenta = flags & kMagentaPlateFlag;
    yellow = flags & kYellowPlateFlag;
    black = flags & kBlackPlateFlag;
    return result;
}

TagResult EPSTagTable::HasDCSPlates(bool& hasPlates)
{
    uint16_t flags = 0;
    // The result tells a table that records no plates from one that has no flags record.
    const TagResult result = Get({kEPSTagFlags}, 0, &EPSTag::GetShort, flags);
    hasPlates = flags & kHasDCSPlatesFlag;
    return result;
}

TagResult EPSTagTable::GetDCSPlateSection(int32_t index, XoString& plate, int32_t& offset, int32_t& length)
{
    constexpr Series kSections{.kind = kEPSTagPlateFile, .isPlateSection = true};
    // Sections store reals, while callers take 32-bit integers, so large values are limited:
    // 3000000000 becomes 2147483647.
    double storedOffset = 0;
    double storedLength = 0;
    const TagResult result = Get(kSections, index, &EPSTag::GetNameAndTwoReals, plate, storedOffset, storedLength);
    offset = SaturatingCast<int32_t>(storedOffset);
    length = SaturatingCast<int32_t>(storedLength);
    return result;
}

TagResult EPSTagTable::GetRastronixResources(int32_t index, std::string& data, uint32_t& length)
{
    const EPSTag* tag = Find({kEPSTagRastronixResources}, index);
    if (!tag)
        return kTagNotFound;
    tag->GetBytes(data);
    // The length is the sum of all three parts while the data is the first, so the two agree when
    // the other parts are empty.
    length = tag->GetTotalLength();
    return kTagFound;
}

TagResult EPSTagTable::GetRastronixResourcesText(int32_t index, XoString& data, uint32_t& length)
{
    std::string bytes;
    const TagResult result = GetRastronixResources(index, bytes, length);
    // When nothing was found, the bytes are still empty and so is the text; the length is left as
    // the caller had it.
    data = XoString::Plain(bytes);
    return result;
}

TagResult EPSTagTable::FindLinkPath(const XoString& name, XoString& path)
{
    // Decoded first, because NamesFile compares whole names exactly.
    const XoString decoded = XoString::Plain(DecodeDSCValue(name.GetPlatformString()));
    // The search for a file is made only for a name that some record holds; any other name ends
    // here as not found.
    const std::optional<PWFile> file = NamesFile(decoded) ? FindPlateLinkFile(GetUIDRef(this), decoded) : std::nullopt;
    if (!file)
        return kTagNotFound;
    path = XoString::Plain(file->GetPath());
    return kTagFound;
}

bool EPSTagTable::NamesFile(const XoString& name) const
{
    // Looks at the records directly and not through Find, so the cursor stays where it was.
    return std::any_of(fTags.begin(), fTags.end(), [&name](const EPSTag& tag) {
        XoString plate, file;
        // False for a plate section, which has no file name to compare.
        if (tag.GetTagKind() == kEPSTagPlateFile)
            return tag.GetStringPair(plate, file) && file == name;
        const bool namesImage = tag.GetTagKind() == kEPSTagOPI13FileName || tag.GetTagKind() == kEPSTagOPI20FileName;
        return namesImage && tag.GetString(file) && file == name;
    });
}

void EPSTagTable::AddTag(EPSTagKind kind, std::string_view part1, std::string_view part2, std::string_view part3)
{
    // Comes before the change, because undo restores what the table held when it was marked.
    PreDirty();
    fTags.emplace_back().Set(kind, part1, part2, part3);
    Index(static_cast<uint32_t>(fTags.size() - 1));
}

void EPSTagTable::Clear()
{
    // Undo restores what the table held when it was first marked, so the mark cannot wait for the next `AddTag`.
    if (!fTags.empty())
        PreDirty();
    fTags.clear();
    // Goes together with the records, or old positions would point past the end of the list.
    fPositions.clear();
    ResetCursor();
}

TagResult EPSTagTable::NextTagOfKind(EPSTagKind kind, EPSTag& tag)
{
    if (fCursor >= fTags.size())
        return kTagNotFound;
    while (fCursor < fTags.size()) {
        // The cursor moves on before the kind is compared, so after a match it stands behind that
        // record and the next call resumes there. The caller gets a copy, which later changes to
        // the table do not touch.
        if (const EPSTag& next = fTags[fCursor++]; next.GetTagKind() == kind) {
            tag = next;
            return kTagFound;
        }
    }
    // A search that runs out rewinds, so the next call starts again from the first record.
    ResetCursor();
    return kTagNotFound;
}

TagResult EPSTagTable::FirstTagOfKind(EPSTagKind kind, EPSTag& tag)
{
    // Makes the search independent of earlier calls; NextTagOfKind then continues from the record
    // found.
    ResetCursor();
    return NextTagOfKind(kind, tag);
}

void EPSTagTable::ReadWrite(IXoStream* stream)
{
    stream->XferElements(fTags, [stream](EPSTag& tag) { tag.ReadWrite(stream); });
    // Writing leaves the records as they were, so the map still fits them.
    if (stream->IsWriting())
        return;
    // Positions from before the read would otherwise stay in front of the new ones and give wrong
    // records.
    fPositions.clear();
    for (uint32_t position = 0; position < fTags.size(); ++position)
        Index(position);
}

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(EPSTagTable, kEPSTagTableImpl);
