#include "components/pageitems/eps/pagewell/IOpenDocCopy.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/sources/DocumentFiles.h"
#include "sdk/sources/OptionalServices.h"

namespace {

/// The handler of hidden copies: the host closes one only with the cache's knowledge.
class PlacedPageDocFileHandler final : public CDocFileHandler {
public:
    using CDocFileHandler::CDocFileHandler;

    void Close(const UIDRef& document, Vq::UIFlags uiFlags) override
    {
        if (QuerySession<IOpenDocCopy>()->ForgetCopy(InterfacePtr<IDocument>(document)))
            CDocFileHandler::Close(document, uiFlags);
    }

    bool IsHidden() const override { return true; }

    ErrorCode CheckIn(const UIDRef& document, Vq::UIFlags uiFlags, const XoString& comment) override
    {
        const auto versions = UtilsBoss::QueryUtils<IVersionControlUtils>();
        const bool hasFailed = versions && versions->CheckIn(document, uiFlags, comment) == kFailure;
        return hasFailed ? ErrorUtils::XoGetGlobalErrorCode() : kSuccess;
    }
};

} // namespace

REGISTER_IMPLEMENTATION(PlacedPageDocFileHandler, kPlacedPageDocFileHandlerImpl);
