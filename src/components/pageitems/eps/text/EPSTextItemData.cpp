/*
 * Holds the text record of an item and names the font that the record needs. The two classes meet
 * through `IEPSTextItemData`, which the font list queries on its own object, so both must be on
 * the same one.
 */
#include "components/pageitems/eps/text/IEPSTextItemData.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/PageItemData.h"

namespace {

class EPSTextItemData final : public CXoUnknown<IEPSTextItemData> {
public:
    using CXoUnknown::CXoUnknown;

    void SetData(const EPSTextRecord& record) override
    {
        // Must precede the assignment, because it announces the change while the old record is
        // still in place.
        PreDirty();
        fRecord = record;
    }
    const EPSTextRecord* GetData() const override { return &fRecord; }
    void ReadWrite(IXoStream* stream) override { fRecord.ReadWrite(stream, EPSTextRecord::Form::kStored); }
    void ReadWriteWithoutRefs(IXoStream* stream) override
    {
        fRecord.ReadWrite(stream, EPSTextRecord::Form::kWithoutSwatches);
    }

private:
    EPSTextRecord fRecord;
};

class EPSTextItemFontNames final : public CXoUnknown<IFontNames> {
public:
    using CXoUnknown::CXoUnknown;

    void GetNeededFontNames(VqVector<XoString>& names) override
    {
        names = {InterfacePtr<IEPSTextItemData>(this)->GetData()->fontName};
    }
    // The record has the font's name but no font data, so there is nothing to supply.
    void GetSuppliedFontNames(VqVector<XoString>&) override {}
    void SetNeededFontNames(const VqVector<XoString>&) override {}
    void SetSuppliedFontNames(const VqVector<XoString>&) override {}
};

REGISTER_PERSISTENT_IMPLEMENTATION(EPSTextItemData, kEPSTextItemDataImpl);
REGISTER_IMPLEMENTATION(EPSTextItemFontNames, kEPSTextItemFontNamesImpl);

} // namespace
