#include "plugin/PlugIn.h"

namespace {

class SindoClientPlugIn final : public PlugIn {};

SindoClientPlugIn gPlugIn;

} // namespace

extern "C" IPlugIn* GetPlugIn()
{
    return &gPlugIn;
}
