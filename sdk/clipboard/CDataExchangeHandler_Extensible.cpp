/*
 * Leaves the work of a data exchange handler to helpers that are found as services, so a new
 * flavor needs a new helper and no change here. The helpers are queried afresh for each call and
 * asked in order of priority. Questions and transfers end with the first helper that accepts,
 * while the lists of flavors and promises collect from all of them.
 */
#include "sdk/clipboard/CDataExchangeHandler_Extensible.h"

#include "sdk/objects/Services.h"
#include "sdk/streams/StreamUtil.h"

#include <algorithm>

using Helper = InterfacePtr<IDataExchangeHandlerFlavorHelper>;

std::vector<Helper> CDataExchangeHandler_Extensible::QueryHelpers() const
{
    std::vector<Helper> helpers;
    // Providers that lack the helper interface are skipped.
    for (const InterfacePtr<IVqServiceProvider>& provider : QueryServiceProviders(GetHelperServiceID()))
        if (const Helper helper{provider})
            helpers.push_back(helper);
    // The highest priority comes first, and equal ones keep their service order: priorities 5, 9,
    // 5 become 9, first 5, second 5.
    std::stable_sort(helpers.begin(), helpers.end(),
                     [](const Helper& a, const Helper& b) { return a->GetPriority() > b->GetPriority(); });
    return helpers;
}

DataExchangeResponse CDataExchangeHandler_Extensible::CanInternalizeData(const DataObject& data) const
{
    for (const Helper& helper : QueryHelpers())
        if (const DataExchangeResponse response = helper->CanInternalizeData(data))
            return response;
    // The flavors are tried singly only after every helper has declined the data as a whole.
    for (const auto& [flavor, bytes] : data)
        if (const DataExchangeResponse response = CanConvertExternalFlavor(flavor))
            return response;
    return DataExchangeResponse::kInvalidDataExchangeResponse;
}

DataExchangeResponse CDataExchangeHandler_Extensible::CanConvertExternalFlavor(ExternalFlavor flavor) const
{
    for (const Helper& helper : QueryHelpers())
        if (const DataExchangeResponse response = helper->CanConvertExternalFlavor(flavor))
            return response;
    return DataExchangeResponse::kInvalidDataExchangeResponse;
}

void CDataExchangeHandler_Extensible::AddInternalizeableFlavorsToList(VqVector<XoFlavor>& flavors) const
{
    for (const Helper& helper : QueryHelpers())
        helper->AddInternalizeableFlavorsToList(flavors);
}

void CDataExchangeHandler_Extensible::AddExternalizeableFlavorsToList(VqVector<ExternalFlavor>& flavors) const
{
    for (const Helper& helper : QueryHelpers())
        helper->AddExternalizeableFlavorsToList(flavors);
}

void CDataExchangeHandler_Extensible::ExternalizePromises(VqVector<FlavorPromise>& promises) const
{
    for (const Helper& helper : QueryHelpers())
        helper->ExternalizePromises(promises);
}

ErrorCode CDataExchangeHandler_Extensible::Externalize(ExternalFlavor flavor, IXoStream* stream)
{
    for (const Helper& helper : QueryHelpers())
        if (helper->Externalize(this, flavor, stream) == kSuccess)
            return kSuccess;
    return kFailure;
}

ErrorCode CDataExchangeHandler_Extensible::Internalize(XoFlavor flavor, IXoStream* stream)
{
    for (const Helper& helper : QueryHelpers()) {
        if (helper->Internalize(this, flavor, stream) == kSuccess) {
            // Runs only after a successful read, and on the helper that did it.
            helper->PostInternalize(this);
            return kSuccess;
        }
    }
    return kFailure;
}

ErrorCode CDataExchangeHandler_Extensible::Internalize(const DataObject& data)
{
    // Fails when the flavor in the response is not among the data.
    const auto taken = data.find(CanInternalizeData(data).flavor);
    if (taken == data.end())
        return kFailure;
    // The helpers get the handler's own flavor, not the external one whose bytes were chosen.
    return Internalize(GetFlavor(), StreamUtil::CreateMemoryStreamRead(taken->second));
}
