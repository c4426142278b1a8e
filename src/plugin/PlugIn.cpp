#include "plugin/PlugIn.h"

#include "plugin/ImplementationRegistration.h"
#include "sdk/session/ISession.h"

#include <dlfcn.h>

namespace {

PWFile FindOwnFile()
{
    Dl_info library{};
    dladdr(reinterpret_cast<void*>(&FindOwnFile), &library);
    return PWFile(library.dli_fname ? library.dli_fname : "");
}

// Recorded while the library is attached, before the host can change its working folder.
const PWFile gResourceFile = FindOwnFile().Absolute();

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
