/*
 * Holds the stored state of an EPS item and moves it to and from a stream. The simple setters go
 * through `SetIfChanged`, while the methods that edit the flags or the dependents directly call
 * `PreDirty` before they touch a field. The dependent list has two empty forms, no list and a list
 * without entries, and `AddDependentUID` works only on the second. The custom colour methods store
 * nothing: they ask the item's tag table and the document's swatches at each call.
 */
#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/swatches/ISwatchUtils.h"

#include <optional>

namespace {

class EPSAttributes final : public CXoUnknown<IEPSAttributes> {
public:
    using CXoUnknown::CXoUnknown;

    void SetBounds(const XoRect& bounds) override { SetIfChanged(fBounds, bounds); }
    void SetResolution(XoReal resolution) override { SetIfChanged(fResolution, resolution); }
    void SetImportFlag1(bool flag) override { SetIfChanged(fImport.readInkColors, flag); }
    void SetImportFlag2(bool flag) override { SetIfChanged(fImport.reserved, flag); }
    void SetImportFlag3(bool flag) override { SetIfChanged(fImport.readOPILinks, flag); }
    void SetImportFlag4(bool flag) override { SetIfChanged(fImport.readPastHeader, flag); }
    void SetFlags(uint32_t bits) override;
    void SetDisplayMode(EPSDisplayMode mode) override { SetIfChanged(fDisplayMode, mode); }

    XoRect GetBounds() const override { return fBounds; }
    XoReal GetResolution() const override { return fResolution; }
    bool GetImportFlag1() const override { return fImport.readInkColors; }
    bool GetImportFlag2() const override { return fImport.reserved; }
    bool GetImportFlag3() const override { return fImport.readOPILinks; }
    bool GetImportFlag4() const override { return fImport.readPastHeader; }
    uint32_t GetFlags() const override { return fFlags; }
    EPSDisplayMode GetDisplayMode() const override { return fDisplayMode; }

    const UIDList* SetDependentList(const UIDList* dependents) override;
    void AddDependentUID(UID uid) override;
    const UIDList* GetDependentList() const override { return fDependents ? &*fDependents : nullptr; }
    void ReplaceDependentUID(UID oldUID, UID newUID) override;

    VqVector<XoString> GetCustomColorNames() const override;
    XoString FindCustomColor(const XoString& name) const override;

    void ReadWrite(IXoStream* stream);

private:
    XoRect fBounds;
    XoReal fResolution = 72;
    EPSImportFlags fImport;
    uint32_t fFlags = 0;
    EPSDisplayMode fDisplayMode = kEPSDisplayNormal;
    std::optional<UIDList> fDependents;
};

void EPSAttributes::SetFlags(uint32_t bits)
{
    // Bits accumulate: with 0x20000 stored, passing 0x100 leaves 0x20100. A single bit cannot be
    // taken away, only all of them by passing 0.
    if (bits != 0) {
        SetIfChanged(fFlags, fFlags | bits);
        return;
    }
    PreDirty();
    fFlags = 0;
}

const UIDList* EPSAttributes::SetDependentList(const UIDList* dependents)
{
    PreDirty();
    // Null and an empty list both end as an empty list bound to the item's database, which
    // `AddDependentUID` can then fill. The conditional makes a temporary copy before the
    // assignment, so the pointer from `GetDependentList` may be passed back in.
    fDependents = dependents && !dependents->IsEmpty() ? *dependents : UIDList(GetDataBase(this));
    return GetDependentList();
}

void EPSAttributes::AddDependentUID(UID uid)
{
    if (!fDependents || !uid || fDependents->Contains(uid))
        return;
    PreDirty();
    fDependents->Append(uid);
}

void EPSAttributes::ReplaceDependentUID(UID oldUID, UID newUID)
{
    if (!fDependents || !oldUID || !newUID)
        return;
    PreDirty();
    const int32_t index = fDependents->Location(oldUID);
    // Equal UIDs must stop here: the list would contain `newUID`, and the branch below would
    // remove the entry.
    if (index < 0 || oldUID == newUID)
        return;
    // In the list {5, 8}, replacing 5 by 8 removes 5 and leaves {8}, while replacing 5 by 9 keeps
    // the position and gives {9, 8}.
    if (fDependents->Contains(newUID))
        fDependents->Remove(index);
    else
        fDependents->Replace(index, newUID);
}

VqVector<XoString> EPSAttributes::GetCustomColorNames() const
{
    VqVector<XoString> names;
    const InterfacePtr<IEPSTagTable> tags(this);
    if (!tags)
        return names;
    XoString name;
    std::array<double, 4> cmyk;
    // The table gives no count, so the index runs until a lookup answers something other than
    // `kTagFound`.
    for (int32_t index = 0; tags->GetCMYKCustomColor(index, name, cmyk) == kTagFound; ++index)
        names.push_back(name);
    std::array<double, 3> rgb;
    for (int32_t index = 0; tags->GetRGBCustomColor(index, name, rgb) == kTagFound; ++index)
        names.push_back(name);
    return names;
}

XoString EPSAttributes::FindCustomColor(const XoString& name) const
{
    const auto swatches = UtilsBoss::QueryUtils<ISwatchUtils>();
    // The search yields a UID of this database; `Sibling` makes it a full reference, which tests
    // false when no swatch was found.
    const UIDRef swatch = GetUIDRef(this).Sibling(swatches->FindSwatch(GetDataBase(this), name));
    return swatch ? swatches->GetSwatchName(swatch) : name;
}

void EPSAttributes::ReadWrite(IXoStream* stream)
{
    // One call serves reading and writing, so the order of these fields is the stored format.
    stream->XferAll(fBounds, fResolution, fImport.readInkColors, fImport.reserved, fImport.readOPILinks,
                    fImport.readPastHeader, fFlags, fDisplayMode);
    // The UIDs pass through a copy, so writing leaves the item's own list alone. No list and an
    // empty list are written alike.
    std::vector<UID> dependents = fDependents.value_or(UIDList()).UIDs();
    stream->XferElements(dependents, [stream](UID& uid) { stream->XferReference(uid); });
    // Zero stored entries come back as no list, so after reading, `SetDependentList` must run
    // before `AddDependentUID` has an effect.
    if (stream->IsReading())
        fDependents = dependents.empty() ? std::nullopt : std::optional(UIDList(GetDataBase(this), dependents));
}

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(EPSAttributes, kEPSAttributesImpl);
