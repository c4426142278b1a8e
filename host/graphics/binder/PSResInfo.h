#pragma once

#include "host/graphics/EngineObject.h"
#include "host/graphics/binder/ClientPointer.h"
#include "sdk/engine/TDXEPSProcs.h"

/// A plug-in's answers about the fonts, procsets, inks and plates of an EPS that it passes through to PostScript
/// output.
class PSResInfo final : public EngineObject {
public:
    using Question = TDXPrintPSResInfoCallbacks;

    PSResInfo(ClientPointer client, const TDXPrintPSResInfoCallbacks& callbacks)
        : EngineObject(TDXPrintPSResInfoMethods::kName), fClient(std::move(client)), fCallbacks(callbacks)
    {
    }

    /// Puts a question to the client, as in `Ask(&PSResInfo::Question::fontNeeded, index, &name)`.
    template <class Callback, class... Arguments>
    auto Ask(Callback Question::*question, Arguments&&... arguments) const
    {
        return (fCallbacks.*question)(fClient.get(), std::forward<Arguments>(arguments)...);
    }

    /// The client, for the plug-in whose delete procedure it has; null for any other.
    void* GetClient(NEXDeleteProc owner) const { return fClient.get_deleter() == owner ? fClient.get() : nullptr; }

private:
    const ClientPointer fClient;
    const TDXPrintPSResInfoCallbacks fCallbacks;
};
