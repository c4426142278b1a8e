/*
 * Extends the ink list in a port's colour conversion options for the lifetime of an object. The
 * constructor selects the item's swatches that print as process, saves a copy of the options and
 * gives the port another copy with the longer list. The destructor puts the saved copy back.
 */
#include "components/pageitems/eps/print/ScopedInkList.h"

#include "components/pageitems/eps/print/PrintedItem.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/ISwatchUtils.h"

#include <functional>

namespace {

// A swatch that is not a spot passes at once; a spot passes only when its ink is converted to
// process. Without ink traits the answer is false.
bool PrintsAsProcess(const UIDRef& swatch)
{
    const InterfacePtr<IInkTraits> traits(swatch);
    return traits && (traits->Get().kind != InkTraits::kSpot || FindSpotInk(swatch).value_or(Ink()).convertedToProcess);
}

CTDXColorSpaceList JoinInks(const CTDXColorSpaceList& listed, const std::vector<UIDRef>& swatches)
{
    // A new list is filled because the old one still belongs to the saved options; adding to it in
    // place would leave the extra inks there after the scope.
    const CTDXColorSpaceList inks = CTDXColorSpaceList::NewColorSpaceList();
    for (size_t index = 0; listed && index < listed.GetNumColorSpaces(); ++index)
        inks.AddColorSpace(listed.GetNthColorSpace(index));
    const auto colors = UtilsBoss::QueryUtils<ISwatchColorUtils>();
    for (const UIDRef& swatch : swatches) {
        if (const CTDXColorSpace space{colors->NewEngineColorSpace(swatch), kAdopt})
            inks.AddColorSpace(space);
    }
    return inks;
}

} // namespace

ScopedInkList::ScopedInkList(const CTDXPort& port, const IXoUnknown* item) : fPort(port)
{
    std::vector<UIDRef> swatches = GetDependentSwatches(item);
    std::erase_if(swatches, std::not_fn(PrintsAsProcess));
    // Returning here leaves fSavedOptions empty, which tells the destructor that there is nothing
    // to restore.
    if (swatches.empty() || !port)
        return;

    const CNEXStringAtom& key = TDX_CCO_keys::Instance().TDXCCOInkList;
    fSavedOptions = CRWQDictionary::NewDictionary(port.GetColorConvertOptions());
    const CRWQDictionary options = CRWQDictionary::NewDictionary(fSavedOptions);
    options.SetValue(key, JoinInks(CTDXColorSpaceList(fSavedOptions.GetValue(key).Get()), swatches));
    port.SetColorConvertOptions(options);
}

ScopedInkList::~ScopedInkList()
{
    // An error while restoring is dropped, because an exception must not leave a destructor.
    if (fSavedOptions)
        const CNEXError dropped(NEXGuard([this] { fPort.SetColorConvertOptions(fSavedOptions); }));
}
