#include "plugin/ImplementationRegistration.h"
#include "sdk/document/IVisitorHelper.h"

namespace {

/// Shows its item to the operation that a handler has for the item's kind.
template <bool (IVisitorHandler::*Visit)(IVisitorHelper*)>
class VisitorHelper final : public HierarchyVisitorHelperImpl {
public:
    using HierarchyVisitorHelperImpl::HierarchyVisitorHelperImpl;

    bool Accept(IVisitorHandler* handler) override { return handler && (handler->*Visit)(this); }
};

using EPSItemVisitorHelperImpl = VisitorHelper<&IVisitorHandler::VisitEPSItem>;
using EPSTextItemVisitorHelperImpl = VisitorHelper<&IVisitorHandler::VisitEPSTextItem>;

} // namespace

REGISTER_IMPLEMENTATION(EPSItemVisitorHelperImpl, kEPSItemVisitorHelperImpl);
REGISTER_IMPLEMENTATION(EPSTextItemVisitorHelperImpl, kEPSTextItemVisitorHelperImpl);
