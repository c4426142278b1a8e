// MathML on the clipboard.
#include "components/pageitems/svg/MathML/IMathMLScrapData.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/clipboard/CDataExchangeHandler_Extensible.h"
#include "sdk/objects/Services.h"
#include "sdk/streams/IXoStream.h"

#include <algorithm>

namespace {

// Joins handler and helper: MathMLScrapHandler looks for helpers under this ID and
// MathMLDEHHelperProvider answers to it, so the two must keep using the same value.
constexpr ServiceID kMathMLFlavorHelperService{kEPSItemPrefix + 1};
constexpr int32_t kHelperPriority = 3;

// Promises and the list of external flavours are both filled in this order, with MathML ahead of
// the text flavours.
constexpr ExternalFlavor kOfferedFlavors[] = {kMathMLExternalFlavor, kTEXTExternalFlavor, kUNICODETEXTExternalFlavor,
                                              kRTFExternalFlavor};

/// These all carry the bare UTF-8 text.
bool IsConvertible(ExternalFlavor flavor)
{
    return flavor == kMathMLExternalFlavor || flavor == kTEXTExternalFlavor || flavor == kRTFExternalFlavor;
}

// The lists come from the caller and may already have entries. Appending B to [A, B] changes
// nothing, while appending C gives [A, B, C].
template <class Element>
void AppendOnce(VqVector<Element>& list, const Element& element)
{
    if (std::find(list.begin(), list.end(), element) == list.end())
        list.push_back(element);
}

// Keeps the text between Internalize, which fills it from a stream, and Externalize, which writes
// it out.
class MathMLScrapData final : public CXoUnknown<IMathMLScrapData> {
public:
    using CXoUnknown::CXoUnknown;

    void SetMathML(const std::string& mathML) override { fMathML = mathML; }
    std::string GetMathML() const override { return fMathML; }

private:
    std::string fMathML;
};

// Does no conversion itself. It names the internal flavour and the service under which its flavour
// helpers are found.
class MathMLScrapHandler final : public CDataExchangeHandler_Extensible {
public:
    using CDataExchangeHandler_Extensible::CDataExchangeHandler_Extensible;

    void Prepare() override {}
    void Clear() override {}
    bool CanPaste() const override { return true; }
    XoFlavor GetFlavor() const override { return kMathMLFlavor; }

private:
    ServiceID GetHelperServiceID() const override { return kMathMLFlavorHelperService; }
};

// Moves text between a stream and the IMathMLScrapData of the scrap passed in. It keeps no text
// itself, so one helper can serve several scraps.
class MathMLDataExchHandlerHelper final : public CXoUnknown<IDataExchangeHandlerFlavorHelper> {
public:
    using CXoUnknown::CXoUnknown;

    int32_t GetPriority() const override { return kHelperPriority; }

    DataExchangeResponse CanInternalizeData(const DataObject&) const override
    {
        // No data object is claimed by its content; external data is judged by its flavour alone,
        // in CanConvertExternalFlavor.
        return DataExchangeResponse::kInvalidDataExchangeResponse;
    }

    DataExchangeResponse CanConvertExternalFlavor(ExternalFlavor flavor) const override
    {
        // The flavour asked about is handed back unchanged: kTEXTExternalFlavor is answered with
        // kCan and kTEXTExternalFlavor.
        return IsConvertible(flavor) ? DataExchangeResponse{DataExchangeResponse::kCan, flavor}
                                     : DataExchangeResponse::kInvalidDataExchangeResponse;
    }

    void ExternalizePromises(VqVector<FlavorPromise>& promises) const override
    {
        // Only promises are added here, and the text is written in Externalize. The braces take
        // their type from the list, since Element cannot be deduced from them.
        for (const ExternalFlavor flavor : kOfferedFlavors)
            AppendOnce(promises, {FlavorPromise::kOnRequest, flavor});
    }

    void AddInternalizeableFlavorsToList(VqVector<XoFlavor>& flavors) const override
    {
        AppendOnce(flavors, kMathMLFlavor);
    }

    void AddExternalizeableFlavorsToList(VqVector<ExternalFlavor>& flavors) const override
    {
        for (const ExternalFlavor flavor : kOfferedFlavors)
            AppendOnce(flavors, flavor);
    }

    ErrorCode Externalize(IXoUnknown* scrap, ExternalFlavor flavor, IXoStream* stream) override
    {
        const InterfacePtr<IMathMLScrapData> data(scrap);
        // The conditions are tested from left to right, so nothing is written for a flavour that
        // cannot be converted or a scrap without the data interface. A failed write also ends in
        // kFailure.
        return IsConvertible(flavor) && data && stream->Write(data->GetMathML()) ? kSuccess : kFailure;
    }

    ErrorCode Internalize(IXoUnknown* scrap, XoFlavor flavor, IXoStream* stream) override
    {
        const InterfacePtr<IMathMLScrapData> data(scrap);
        // Everything is checked before the scrap is touched, so a refused call leaves its earlier
        // text in place.
        if (flavor != kMathMLFlavor || !stream || !data)
            return kFailure;
        data->SetMathML(stream->ReadBytes());
        return kSuccess;
    }

    void PostInternalize(IXoUnknown*) override {}
};

class MathMLDEHHelperProvider final : public CServiceProvider {
public:
    using CServiceProvider::CServiceProvider;

    void GetName(XoString* name) override { *name = "MathMLDEHHelperProvider"; }
    ServiceID GetServiceID() override { return kMathMLFlavorHelperService; }
};

} // namespace

REGISTER_IMPLEMENTATION(MathMLScrapData, kMathMLScrapDataImpl);
REGISTER_IMPLEMENTATION(MathMLScrapHandler, kMathMLScrapHandlerImpl);
REGISTER_IMPLEMENTATION(MathMLDataExchHandlerHelper, kMathMLDataExchHandlerHelperImpl);
REGISTER_IMPLEMENTATION(MathMLDEHHelperProvider, kMathMLDEHHelperProviderImpl);
