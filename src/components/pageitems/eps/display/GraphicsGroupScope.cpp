/*
 * Opens a named group on a port for the length of a scope and ties it to an item. The group is
 * opened only when there is an item and the export utilities accept groups on the port, and the
 * destructor closes it only if an installer was obtained. The item travels in a counted record
 * whose two callbacks are registered along with it.
 */
#include "components/pageitems/eps/display/GraphicsGroupScope.h"

#include "sdk/session/ISession.h"

namespace Mervast_GroupInstaller {

/// What the exporter learns about a group. The exporter may keep it beyond the drawing, so it is counted.
struct Info {
    int32_t count = 1;
    UIDRef item;
    bool isExported = false;
};

static void InfoAddRef(void* info)
{
    ++static_cast<Info*>(info)->count;
}

static void InfoRelease(void* info)
{
    if (--static_cast<Info*>(info)->count == 0)
        delete static_cast<Info*>(info);
}

} // namespace Mervast_GroupInstaller

GraphicsGroupScope::GraphicsGroupScope(IGraphicsPort* port, const char* name, const UIDRef& item)
    : fPort(port), fName(XoString::Plain(name))
{
    const auto utils = UtilsBoss::QueryUtils<IRasterExportUtils>();
    if (item && utils && utils->AcceptsGroups(port))
        InstallGraphicsGroup(*utils, item);
}

GraphicsGroupScope::~GraphicsGroupScope()
{
    if (fInstaller)
        fPort->EndGroup(fName);
}

void GraphicsGroupScope::InstallGraphicsGroup(IRasterExportUtils& utils, const UIDRef& item)
{
    using namespace Mervast_GroupInstaller;
    fInstaller = utils.NewGroupInstaller();
    if (!fInstaller)
        return;
    // The record starts with a count of 1, held by this pointer and given up on return. Whoever
    // wants the record for longer has to add a count through InfoAddRef.
    const std::unique_ptr<Info, void (*)(void*)> info(new Info{.item = item}, InfoRelease);
    fInstaller->Register("Info", info.get(), {InfoAddRef, InfoRelease});
    fPort->BeginGroup(fName, fInstaller->GetDescription());
}
