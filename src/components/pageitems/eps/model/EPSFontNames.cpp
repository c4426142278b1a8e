#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/PageItemData.h"

#include <set>

namespace {

/// The names in the order of their first appearance, without those that are left out.
VqVector<XoString> Distinct(const VqVector<XoString>& names, const VqVector<XoString>& leftOut = {})
{
    std::set<XoString> seen(leftOut.begin(), leftOut.end());
    VqVector<XoString> distinct;
    for (const XoString& name : names) {
        if (seen.insert(name).second)
            distinct.push_back(name);
    }
    return distinct;
}

/// The fonts that the comments of an EPS name. They cannot be set.
class EPSFontNames final : public CXoUnknown<IFontNames> {
public:
    using CXoUnknown::CXoUnknown;

    void GetNeededFontNames(VqVector<XoString>& names) override { names = Distinct(Needed(), Supplied()); }
    void GetSuppliedFontNames(VqVector<XoString>& names) override { names = Distinct(Supplied()); }
    void SetNeededFontNames(const VqVector<XoString>&) override {}
    void SetSuppliedFontNames(const VqVector<XoString>&) override {}

private:
    VqVector<XoString> Needed() const { return InterfacePtr<IEPSTagTable>(this)->GetAll(&IEPSTagTable::GetNeededFont); }
    VqVector<XoString> Supplied() const
    {
        return InterfacePtr<IEPSTagTable>(this)->GetAll(&IEPSTagTable::GetSuppliedFont);
    }
};

} // namespace

REGISTER_IMPLEMENTATION(EPSFontNames, kEPSFontNamesImpl);
