/*
 * Implements the interfaces that accompany drawing on a port's boss, and the helpers that use
 * them. EnginePortAccess holds the engine port; the port's state, the recorder and the wrapper
 * reach it through AttachedPort, so Attach or StartRecording has to come before they are used. The
 * scope classes at the end change something when made and undo it when destroyed, also when
 * drawing throws.
 */
#include "sdk/drawing/PortInterfaces.h"

#include "host/core/BossTable.h"
#include "host/graphics/DisplayListPort.h"
#include "host/graphics/MultiplexPort.h"
#include "host/graphics/binder/GraphicGroup.h"
#include "host/graphics/binder/Serve.h"
#include "host/graphics/drawing/GraphicsPort.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/drawing/IPortAttributes.h"
#include "sdk/objects/CXoUnknown.h"

#include <map>

namespace {

class PortAttributes : public CXoUnknown<IPortAttributes> {
public:
    using CXoUnknown::CXoUnknown;

    const PortSettings& GetSettings() const override { return fSettings; }
    void SetSettings(const PortSettings& settings) override { fSettings = settings; }
    // An option that was never set gives nothing, which callers can tell from one set to 0, as the
    // plate printing preset does.
    std::optional<XoReal> FindOption(PortOption option) const override
    {
        const auto found = fOptions.find(option);
        return found == fOptions.end() ? std::nullopt : std::optional(found->second);
    }
    void SetOption(PortOption option, XoReal value) override { fOptions[option] = value; }

private:
    PortSettings fSettings;
    std::map<PortOption, XoReal> fOptions;
};

class EnginePortAccess : public CXoUnknown<IEnginePortAccess> {
public:
    using CXoUnknown::CXoUnknown;

    void Attach(NEXContainerHandle enginePort, PortKind kind) override
    {
        // The handle is checked before anything is stored, and the reference keeps the engine port
        // alive while the boss holds it.
        fPort = &RequireHandle<Port>(enginePort);
        fKind = kind;
    }
    NEXContainerHandle GetEnginePort() const override { return fPort.get(); }
    PortKind GetKind() const override { return fKind; }

private:
    Ref<Port> fPort;
    PortKind fKind = PortKind::kOrdinary;
};

class PortState : public CXoUnknown<IPortState> {
public:
    using CXoUnknown::CXoUnknown;

    XoMatrix GetMatrix() const override { return FromEngine(AttachedPort(this).Matrix()); }
    uint32_t GetFlags() const override { return fFlags; }
    void SetFlags(uint32_t flags) override { fFlags = flags; }

private:
    // Kept here and not in the engine port, so saving the engine's state does not save these
    // flags; SavedPortFlags does that.
    uint32_t fFlags = 0;
};

class GraphicRecorder : public CXoUnknown<IGraphicRecorder> {
public:
    using CXoUnknown::CXoUnknown;

    // Replaces the attached port with a new display list, so later drawing is recorded instead of
    // reaching the former target. The temporary reference lasts until Attach has taken its own.
    void StartRecording() override { InterfacePtr<IEnginePortAccess>(this)->Attach(MakeRef<DisplayListPort>().get()); }

    NEXContainerHandle NewGraphic() const override
    {
        // Null when the attached port is not a display list, that is, when recording was not
        // started on it.
        const auto* recorder = FromHandle<DisplayListPort>(&AttachedPort(this));
        if (!recorder)
            return nullptr;
        Ref<GraphicGroup> group = MakeRef<GraphicGroup>();
        group->Add(recorder->GetDisplayList());
        // Gives up the local reference without releasing it; the caller now owns it.
        return group.Detach();
    }

    void DrawGraphic(NEXContainerHandle graphic, const XoMatrix& matrix, uint32_t) override
    {
        Port& target = AttachedPort(this);
        const SavedPortState saved(target);
        // Sets the matrix rather than adding to it, so `matrix` must already lead all the way to
        // the target's device space. The saved state brings the former one back.
        target.SetMatrix(ToEngine(matrix));
        PlayGraphic(graphic, target);
    }
};

HOST_IMPLEMENTATION(PortAttributes);
HOST_IMPLEMENTATION(EnginePortAccess);
HOST_IMPLEMENTATION(PortState);
HOST_IMPLEMENTATION(GraphicRecorder);

// The recording boss builds on the ordinary one and adds only the recorder, so it can stand
// wherever a graphics port is expected.
const BossTable kBosses{
    Boss(kGraphicsPortBoss,
         {
             {IID_IPORTATTRIBUTES, Host("PortAttributes")},
             {IID_IENGINEPORTACCESS, Host("EnginePortAccess")},
             {IID_IPORTSTATE, Host("PortState")},
         }),
    Boss(kRecordingPortBoss, kGraphicsPortBoss, {{IID_IGRAPHICRECORDER, Host("GraphicRecorder")}}),
};

} // namespace

Port& AttachedPort(const IXoUnknown* port)
{
    const InterfacePtr<IEnginePortAccess> access(port);
    return RequireHandle<Port>(access ? access->GetEnginePort() : nullptr);
}

// Unlike AttachedPort, gives null when nothing is attached, for callers that can do without an
// engine port.
NEXContainerHandle GetEnginePort(const IGraphicsPort* port)
{
    const InterfacePtr<IEnginePortAccess> access(port);
    return access ? access->GetEnginePort() : nullptr;
}

// The wrapper passes drawing on to the attached port. Its one reference goes to the caller, who
// has to release it.
NEXContainerHandle NewTDXPort_Wrapper(IGraphicsPort* port)
{
    Ref<MultiplexPort> wrapper = MakeRef<MultiplexPort>();
    wrapper->AppendPort(&AttachedPort(port));
    return wrapper.Detach();
}

// The flags are read through fState, so that member has to be initialised before fSaved. A port
// without the state interface makes the whole scope do nothing.
SavedPortFlags::SavedPortFlags(const IGraphicsPort* port) : fState(port), fSaved(fState ? fState->GetFlags() : 0) {}

SavedPortFlags::~SavedPortFlags()
{
    // Puts back the whole set as it was, which also drops flags that others added in the meantime.
    if (fState)
        fState->SetFlags(fSaved);
}

void SavedPortFlags::Add(uint32_t flags)
{
    if (fState)
        fState->SetFlags(fState->GetFlags() | flags);
}

PlacedGraphicScope::PlacedGraphicScope(const IGraphicsPort* port, const UIDRef& item) : fOutput(port), fItem(item)
{
    if (fOutput)
        fOutput->BeginItem(fItem);
}

PlacedGraphicScope::~PlacedGraphicScope()
{
    // Closes the item that the constructor opened. Scopes nested on the stack therefore end in the
    // reverse order, inner items first.
    if (fOutput)
        fOutput->EndItem(fItem, "PlacedGraphic");
}

AntiAliasText::AntiAliasText(IDataBase*, NEXContainerHandle enginePort) : fPort(enginePort)
{
    // Keeps what the call returns, for the destructor to set back. A handle that is not a port is
    // passed over in both places, so fSavedOptions is used only after it was filled.
    if (auto* port = FromHandle<Port>(fPort))
        fSavedOptions = port->PortOptions(TDXOptionsAction::kAdd, kTDXPortSmoothText);
}

AntiAliasText::~AntiAliasText()
{
    if (auto* port = FromHandle<Port>(fPort))
        port->PortOptions(TDXOptionsAction::kSet, fSavedOptions);
}
