/*
 * Maps the sanitizer interface onto the MathMarkup functions, turning their boolean results into
 * the answers that the interface promises.
 */
#include "components/pageitems/svg/MathML/IMathMLSanitizer.h"
#include "components/pageitems/svg/MathML/markup/Sanitizing.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"

namespace {

class MathMLSanitizer final : public CXoUnknown<IMathMLSanitizer> {
public:
    using CXoUnknown::CXoUnknown;

    // The two answers are opposite: Repair gives true when the whole tree could be repaired, this
    // method when something could not.
    bool SanitizeDocument(tinyxml2::XMLDocument* document) const override { return !MathMarkup::Repair(*document); }

    ErrorCode SanitizeMarkup(std::string* markup) const override
    {
        return MathMarkup::Sanitize(markup) ? kSuccess : kFailure;
    }

    bool IsValidMathML(const std::string& markup, std::string* errorText) const override
    {
        return MathMarkup::IsValid(markup, errorText);
    }
};

} // namespace

REGISTER_IMPLEMENTATION(MathMLSanitizer, kMathMLSanitizerImpl);
