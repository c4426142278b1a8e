#include "plugin/PlugIn.h"

#include "enginebinding/Platform.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/session/ISession.h"

namespace {

// Recorded while the library is attached, before the host can change its working folder.
const PWFile gResourceFile = PWFile(Platform::GetModuleFileName()).Absolute();

} // namespace

PWFile PlugIn::GetPluginFile() const
{
    return gResourceFile;
}

void PlugIn::RegisterImplementations(PluginID id)
{
    const InterfacePtr<IObjectModel> model = QuerySession<IObjectModel>();
    for (const auto* record = ImplementationRegistration::Head(); record; record = record->next)
        model->RegisterImplementation(id, record->id, record->functions);
}
