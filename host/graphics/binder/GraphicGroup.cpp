/*
 * Collects graphics and draws them in the order they were added, going down into nested groups
 * through `PlayGraphic`.
 */
#include "host/graphics/binder/GraphicGroup.h"

#include "sdk/support/ScopeExit.h"

void GraphicGroup::Add(Ref<EngineObject> graphic, std::optional<uint32_t> portOptions)
{
    // The kind of object is not checked here; `PlayGraphic` throws for a wrong one when the group
    // is drawn.
    fMembers.push_back({std::move(graphic), portOptions});
}

void GraphicGroup::Play(Port& port) const
{
    const uint32_t options = port.Options();
    // Runs after `saved` has put the port's state back, and also when a member throws.
    const ScopeExit restoreOptions([&] { port.PortOptions(TDXOptionsAction::kSet, options); });
    const SavedPortState saved(port);
    port.Concat(fMatrix);
    for (const Member& member : fMembers) {
        // Set anew for each member, so that none inherits from the one before: with port options
        // 5, members with 2 and with none get 2 and 5.
        port.PortOptions(TDXOptionsAction::kSet, member.portOptions.value_or(options));
        PlayGraphic(member.graphic.get(), port);
    }
}

void PlayGraphic(NEXContainerHandle graphic, Port& port)
{
    if (const auto* group = FromHandle<GraphicGroup>(graphic))
        group->Play(port);
    else if (const auto* list = FromHandle<DisplayList>(graphic))
        list->Play(port);
    else
        throw GraphicsError("the object is no graphic");
}
