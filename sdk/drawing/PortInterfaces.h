// What a port's boss may have beside `IGraphicsPort` and `IPortAttributes`.
#pragma once

#include "sdk/drawing/IGraphicsPort.h"
#include "sdk/objects/InterfacePtr.h"

enum class PortKind : int32_t {
    kOrdinary = 0,
    /// The engine writes the print job, so EPS items always reach it through its EPS client.
    kEnginePrinter = 6
};

/// The engine's side of a port.
class IEnginePortAccess : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IENGINEPORTACCESS;

    /// Makes the port draw into that engine port, and keeps a reference to it.
    virtual void Attach(NEXContainerHandle enginePort, PortKind kind = PortKind::kOrdinary) = 0;
    /// No reference is added.
    virtual NEXContainerHandle GetEnginePort() const = 0;
    virtual PortKind GetKind() const = 0;
};

/// The engine port behind a port, without a new reference; null when it has no engine side.
NEXContainerHandle GetEnginePort(const IGraphicsPort* port);

/// A new engine port that passes all drawing on to the host port, with a reference for the caller.
NEXContainerHandle NewTDXPort_Wrapper(IGraphicsPort* port);

/// The engine port through which a host follows a conversion into the items of `container`, with a reference for the
/// caller. The stand-in learns of the items by their commands, so it has none and answers null.
inline NEXContainerHandle CreateAsPiecesPort(const UIDRef& /*container*/)
{
    return nullptr;
}

class IPortState : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPORTSTATE;

    /// The flag of a port while a graphic is drawn from its full data.
    static constexpr uint32_t kFullResolution = 0x10;
    /// The flags of a port that smooths art, text and images.
    static constexpr uint32_t kSmoothDrawing = 0x2003;

    /// From user space to device space.
    virtual XoMatrix GetMatrix() const = 0;
    virtual uint32_t GetFlags() const = 0;
    virtual void SetFlags(uint32_t flags) = 0;
};

/// Puts a port's flags back at the end of the scope.
class [[nodiscard]] SavedPortFlags {
public:
    explicit SavedPortFlags(const IGraphicsPort* port);
    SavedPortFlags(const SavedPortFlags&) = delete;
    SavedPortFlags& operator=(const SavedPortFlags&) = delete;
    ~SavedPortFlags();

    void Add(uint32_t flags);

private:
    InterfacePtr<IPortState> fState;
    uint32_t fSaved;
};

/// On a port that deals in whole engine graphics.
class IGraphicRecorder : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IGRAPHICRECORDER;

    /// Gives the port an engine port of its own, which records.
    virtual void StartRecording() = 0;
    /// What has been recorded, as a group with a reference for the caller; null when the port does not record.
    virtual NEXContainerHandle NewGraphic() const = 0;
    /// Draws a recorded graphic under the port's clip; `matrix` maps it into device space.
    virtual void DrawGraphic(NEXContainerHandle graphic, const XoMatrix& matrix, uint32_t portFlags) = 0;
};

/// On a port that exports to a format with structure. No port of the stand-in has it.
class IOutputPort : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IOUTPUTPORT;

    virtual void BeginItem(const UIDRef& item) = 0;
    virtual void EndItem(const UIDRef& item, const char* role) = 0;
    /// Exports the reference of an engine OPI object in place of its graphic; `matrix` maps `bounds` onto the page.
    virtual void WriteOPIReference(NEXContainerHandle opi, const XoRect& bounds, const XoMatrix& matrix) = 0;
};

/// Marks what is drawn in the scope as a placed graphic, when the port is an output port.
class [[nodiscard]] PlacedGraphicScope {
public:
    PlacedGraphicScope(const IGraphicsPort* port, const UIDRef& item);
    PlacedGraphicScope(const PlacedGraphicScope&) = delete;
    PlacedGraphicScope& operator=(const PlacedGraphicScope&) = delete;
    ~PlacedGraphicScope();

private:
    InterfacePtr<IOutputPort> fOutput;
    UIDRef fItem;
};

/// Has an engine port smooth the text of a document until the end of the scope. The port may be null.
class [[nodiscard]] AntiAliasText {
public:
    AntiAliasText(IDataBase* document, NEXContainerHandle enginePort);
    AntiAliasText(const AntiAliasText&) = delete;
    AntiAliasText& operator=(const AntiAliasText&) = delete;
    ~AntiAliasText();

private:
    NEXContainerHandle fPort;
    uint32_t fSavedOptions = 0;
};
