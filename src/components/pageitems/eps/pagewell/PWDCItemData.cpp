// What a placed page tells the host of itself: its name, its fonts, and whether another item's rendering suits it.
#include "components/pageitems/eps/model/EPSCopyableInMemoryCache.h"
#include "components/pageitems/eps/pagewell/IImportDocOptions.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/links/ILink.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

namespace {

// The name is worked out from the link each time it is asked for: there is no name of the item's
// own, setting one has no effect, and renaming is refused.
class PWDCPageName final : public CPageItemName {
public:
    using CPageItemName::CPageItemName;

    XoString GetPageItemName() const override { return {}; }
    XoString GetDefaultNameForObject() const override;
    void SetPageItemName(const XoString&) override {}
    bool CanBeRenamed() const override { return false; }
};

XoString PWDCPageName::GetDefaultNameForObject() const
{
    const UIDList links(GetDataBase(this), InterfacePtr<ILinkObject>(this)->GetLinks());
    // The first link stands for the item; without one the base class supplies the name.
    const InterfacePtr<ILink> link(links.GetRef(0));
    if (!link)
        return CPageItemName::GetDefaultNameForObject();

    const InterfacePtr<ILinkResource> resource(links.GetDataBase(), link->GetResource());
    XoString name = resource ? UtilsBoss::QueryUtils<IURIUtils>()->GetDisplayName(resource->GetURI()) : XoString();
    // Covers both a link without a resource and a resource whose display name is empty.
    if (name.IsEmpty())
        name = Translated("Pagewell");

    const InterfacePtr<IImportDocOptions> options(this);
    // Held in 64 bits so that adding 1 is sound for any stored index. The first page gets the bare
    // name; index 2 adds the number 3.
    const int64_t index = options ? options->GetPageIndex() : 0;
    return index == 0 ? name : Translated("^1:^2)", {name, XoString::Plain(std::to_string(index + 1))});
}

// Holds the two lists as they were last set or read from the stream.
class PWDCFontNames final : public CXoUnknown<IFontNames> {
public:
    using CXoUnknown::CXoUnknown;

    void GetNeededFontNames(VqVector<XoString>& names) override { names = fNeeded; }
    void GetSuppliedFontNames(VqVector<XoString>& names) override { names = fSupplied; }
    void SetNeededFontNames(const VqVector<XoString>& names) override { Replace(fNeeded, names); }
    void SetSuppliedFontNames(const VqVector<XoString>& names) override { Replace(fSupplied, names); }

    void ReadWrite(IXoStream* stream)
    {
        // Stored documents carry an unused number before and after the lists.
        int32_t unused = 0;
        // One call serves reading and writing, so the order of the arguments is the stored format
        // and must not change.
        stream->XferAll(unused, fNeeded, fSupplied, unused);
    }

private:
    void Replace(VqVector<XoString>& list, const VqVector<XoString>& names)
    {
        // Comes before the assignment, so the object is announced as changed while it still holds
        // the old list.
        PreDirty();
        list = names;
    }

    VqVector<XoString> fNeeded;
    VqVector<XoString> fSupplied;
};

// A rendering can be shared when the base class agrees and both items show the same page with the
// same crop and the same layers. A difference in any of these would put the wrong picture into the
// item.
class PWDCCopyableInMemoryCache final : public EPSCopyableInMemoryCache {
public:
    using EPSCopyableInMemoryCache::EPSCopyableInMemoryCache;

    bool CanCopyInMemoryCache(const IXoUnknown* other) const override
    {
        const InterfacePtr<IImportDocOptions> own(this), others(other);
        // Items without import options are refused here, before their options are read.
        return EPSCopyableInMemoryCache::CanCopyInMemoryCache(other) && own && others &&
               own->GetPageIndex() == others->GetPageIndex() && own->GetCropMode() == others->GetCropMode() &&
               GetData<ILayerOptions>(other).ShowsSameAs(GetData<ILayerOptions>(this));
    }
};

} // namespace

REGISTER_IMPLEMENTATION(PWDCPageName, kPWDCPageNameImpl);
// Registered as persistent because the font lists are stored with the document through ReadWrite;
// the other two classes here keep no data of their own.
REGISTER_PERSISTENT_IMPLEMENTATION(PWDCFontNames, kPWDCFontNamesImpl);
REGISTER_IMPLEMENTATION(PWDCCopyableInMemoryCache, kPWDCCopyableInMemoryCacheImpl);
