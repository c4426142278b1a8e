#include "enginebinding/NEXBinder.h"
#include "plugin/PlugIn.h"
#include "sdk/engine/GRUser.h"

namespace {

/// A plug-in that runs the engines' binder while it is loaded.
class SindoClientPlugIn final : public PlugIn {
public:
    bool Load() override { return PlugIn::Load() && NEXInitializeClient(GRUser::Instance().GetProcLookup()); }
    bool Unload() override
    {
        const bool unloaded = PlugIn::Unload();
        NEXTerminateClient();
        return unloaded;
    }
};

SindoClientPlugIn gPlugIn;

} // namespace

extern "C" IPlugIn* GetPlugIn()
{
    return &gPlugIn;
}
