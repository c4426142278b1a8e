/*
 * Spreads each call on the abstract selection over the barcode suites of the concrete selections
 * behind it. Yes-or-no questions are true if one suite says yes, while the data getters answer
 * only when there is exactly one suite. A create first asks whether some suite can take a code; if
 * so, it runs the suites inside one sequence, and if not, it goes to the fallback selection.
 */
#include "components/pageitems/eps/qrcode/IBarcodeSuite.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/selection/SelectionExt.h"
#include "sdk/selection/Selections.h"

#include <algorithm>

namespace {

/// The suite of the abstract selection: it hands each call to the suites of the concrete ones.
class BarcodeSuiteASB final : public CXoUnknown<IBarcodeSuite> {
public:
    using CXoUnknown::CXoUnknown;

    bool CanCreateQRCode() const override { return AnySuite(&IBarcodeSuite::CanCreateQRCode); }
    bool IsQRCodeSelected() const override { return AnySuite(&IBarcodeSuite::IsQRCodeSelected); }
    UID GetQRCodeDataUID() override { return AskOnlySuite(&IBarcodeSuite::GetQRCodeDataUID); }
    UIDRef GetQRCodeDataRef() override { return AskOnlySuite(&IBarcodeSuite::GetQRCodeDataRef); }

    ErrorCode CreateEmailQRCode(const XoString& to, const XoString& subject, const XoString& body, ErrorLevel level,
                                const UID& swatch) override
    {
        return Create(&IBarcodeSuite::CreateEmailQRCode, to, subject, body, level, swatch);
    }

    ErrorCode CreateVCardQRCode(const VCardData& card, ErrorLevel level, const UID& swatch) override
    {
        return Create(&IBarcodeSuite::CreateVCardQRCode, card, level, swatch);
    }

    ErrorCode CreateSMSQRCode(const XoString& number, const XoString& message, ErrorLevel level,
                              const UID& swatch) override
    {
        return Create(&IBarcodeSuite::CreateSMSQRCode, number, message, level, swatch);
    }

    ErrorCode CreateHyperlinkQRCode(const XoString& url, ErrorLevel level, const UID& swatch) override
    {
        return Create(&IBarcodeSuite::CreateHyperlinkQRCode, url, level, swatch);
    }

    ErrorCode CreatePlainTextQRCode(const XoString& text, ErrorLevel level, const UID& swatch) override
    {
        return Create(&IBarcodeSuite::CreatePlainTextQRCode, text, level, swatch);
    }

    ErrorCode CreateVCard2QRCode(const VCardData2& card, ErrorLevel level, const UID& swatch) override
    {
        return Create(&IBarcodeSuite::CreateVCard2QRCode, card, level, swatch);
    }

private:
    /// In the order in which they are asked: the last selection first.
    std::vector<InterfacePtr<IBarcodeSuite>> QueryConcreteSuites() const
    {
        std::vector<InterfacePtr<IBarcodeSuite>> suites;
        // Selections without a barcode suite give null and are skipped. Inserting at the front
        // reverses the order: A, null, B becomes B, A.
        for (const InterfacePtr<IXoUnknown>& suite : InterfacePtr<IConcreteSelections>(this)->QuerySuites(kDefaultIID))
            if (suite)
                suites.emplace(suites.begin(), suite);
        return suites;
    }

    bool AnySuite(bool (IBarcodeSuite::*question)() const) const
    {
        const auto suites = QueryConcreteSuites();
        // With no suites at all this is false, which sends `Create` to the fallback.
        return std::any_of(suites.begin(), suites.end(), [&](IBarcodeSuite* suite) { return (suite->*question)(); });
    }

    template <class Answer>
    Answer AskOnlySuite(Answer (IBarcodeSuite::*question)()) const
    {
        const auto suites = QueryConcreteSuites();
        // What counts is the number of suites, not of useful answers: with none or with two, the
        // caller gets a default-constructed value and no suite is asked.
        return suites.size() == 1 ? (suites.front().get()->*question)() : Answer();
    }

    // One template serves all the creates: `create` points to the interface method, and the
    // arguments go on to it unchanged.
    template <class Operation, class... Arguments>
    ErrorCode Create(Operation create, const Arguments&... arguments)
    {
        // Nothing in the selection can take a code, so the same method is called on the fallback's
        // suite. Without a fallback selection, or a barcode suite on it, the create fails.
        if (!CanCreateQRCode()) {
            const InterfacePtr<IFallbackSelection> selection(this);
            const InterfacePtr<IBarcodeSuite> fallback(selection ? selection->QueryFallback() : nullptr);
            return fallback ? (fallback.get()->*create)(arguments...) : kFailure;
        }
        // Groups what the suites do, so that codes made in several selections belong together.
        const ScopedSequence sequence;
        for (IBarcodeSuite* suite : QueryConcreteSuites()) {
            // The first suite to fail ends the loop, and the suites after it are not asked.
            if (const ErrorCode error = (suite->*create)(arguments...); error != kSuccess) {
                ErrorUtils::SetFirstError(error);
                return error;
            }
        }
        return kSuccess;
    }
};

} // namespace

REGISTER_IMPLEMENTATION(BarcodeSuiteASB, kBarcodeSuiteASBImpl);
REGISTER_IMPLEMENTATION(SelectionExt<IBarcodeSuite>, kBarcodeSuiteASBSelectionExtImpl);
