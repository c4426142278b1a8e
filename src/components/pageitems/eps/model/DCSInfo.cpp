/*
 * Keeps a kind and a list of plates, each given as a byte range or as the name of a file, and
 * transfers them to and from a stream. Lookups go by index or by name and answer empty texts and
 * zeros when there is no such plate. The count is passed and stored in 16 bits, so `Add` stops at
 * 65535 plates.
 */
#include "components/pageitems/eps/model/IDCSInfo.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/support/CheckedMath.h"

#include <algorithm>

namespace {

class DCSInfo final : public CXoUnknown<IDCSInfo> {
public:
    using CXoUnknown::CXoUnknown;

    void Clear() override;
    void SetKind(int16_t kind) override { fKind = kind; }
    void AddPlateAtOffset(std::string_view name, double offset, double length) override
    {
        // The file stays empty for a plate given by its place. Numbers too large for 32 bits are
        // held at the limit: an offset of 3000000000 becomes 2147483647.
        Add({XoString::Plain(name), {}, SaturatingCast<int32_t>(offset), SaturatingCast<int32_t>(length)});
    }
    void AddPlateFile(std::string_view name, std::string_view file) override
    {
        Add({XoString::Plain(name), XoString::Plain(file)});
    }

    uint16_t GetPlateCount() const override { return static_cast<uint16_t>(fPlates.size()); }
    int16_t GetKind() const override { return fKind; }
    XoString GetPlateName(uint16_t index) const override { return At(index).name; }
    XoString GetPlateFileByName(const XoString& name) const override { return Named(name).file; }
    XoString GetPlateFile(uint16_t index) const override { return At(index).file; }
    int32_t GetPlateOffsetByName(const XoString& name) const override { return Named(name).offset; }
    int32_t GetPlateOffset(uint16_t index) const override { return At(index).offset; }
    int32_t GetPlateLengthByName(const XoString& name) const override { return Named(name).length; }
    int32_t GetPlateLength(uint16_t index) const override { return At(index).length; }
    bool IsEmpty() const override { return fPlates.empty(); }

    void CopyFrom(const IDCSInfo* other) override;
    void ReadWrite(IXoStream* stream) override;

private:
    struct Plate {
        XoString name;
        XoString file;
        int32_t offset = 0;
        int32_t length = 0;
    };

    void Add(Plate plate);
    Plate At(size_t index) const { return index < fPlates.size() ? fPlates[index] : Plate(); }
    Plate Named(const XoString& name) const;

    int16_t fKind = 0;
    VqVector<Plate> fPlates;
};

void DCSInfo::Clear()
{
    fKind = 0;
    fPlates.clear();
}

void DCSInfo::Add(Plate plate)
{
    // A plate beyond the limit is dropped without an error. This keeps the cast in `GetPlateCount`
    // exact for added plates.
    if (fPlates.size() < UINT16_MAX)
        fPlates.push_back(std::move(plate));
}

DCSInfo::Plate DCSInfo::Named(const XoString& name) const
{
    // Names may occur twice, as `Add` does not compare them; the first match in list order is
    // answered.
    const auto found =
        std::find_if(fPlates.begin(), fPlates.end(), [&](const Plate& each) { return each.name == name; });
    return found != fPlates.end() ? *found : Plate();
}

void DCSInfo::CopyFrom(const IDCSInfo* other)
{
    fKind = other->GetKind();
    const uint16_t count = other->GetPlateCount();
    for (uint16_t index = 0; index < count; ++index)
        Add({other->GetPlateName(index), other->GetPlateFile(index), other->GetPlateOffset(index),
             other->GetPlateLength(index)});
}

void DCSInfo::ReadWrite(IXoStream* stream)
{
    // One sequence serves both directions: kind, count, then name, file, offset and length of each
    // plate. Another order would make data already stored unreadable. On reading, the transfer
    // overwrites the count set here.
    uint16_t count = GetPlateCount();
    stream->XferAll(fKind, count);
    if (stream->IsReading())
        fPlates.clear();
    // The check for failure ends the loop early when the count promises more plates than the data
    // holds.
    for (size_t index = 0; index < count && !stream->HasFailed(); ++index) {
        Plate& plate = stream->IsReading() ? fPlates.emplace_back() : fPlates[index];
        stream->XferAll(plate.name, plate.file, plate.offset, plate.length);
        // A plate cut short by the end of the data is no plate.
        if (stream->IsReading() && stream->HasFailed())
            fPlates.pop_back();
    }
}

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(DCSInfo, kDCSInfoImpl);
