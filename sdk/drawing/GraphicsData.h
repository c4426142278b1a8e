#pragma once

#include "sdk/drawing/IGraphicsPort.h"
#include "sdk/drawing/IPortAttributes.h"

class IDrawManager;
class IView;

/// In how much detail a kind of graphic is shown.
enum class DisplayLevel : int32_t { kGrayOut, kProxy, kHighResolution, kAsPortSays };

struct DrawOptionsSet {
    DisplayLevel raster = DisplayLevel::kHighResolution;
    DisplayLevel vector = DisplayLevel::kHighResolution;
};

/// The level at which the session shows documents.
DisplayLevel GetDisplayQuality();
void SetDisplayQuality(DisplayLevel level);

/// All that a shape is given to draw with. It holds no references.
class GraphicsData {
public:
    explicit GraphicsData(IGraphicsPort* port, const DrawOptionsSet& options = {}, IDrawManager* drawManager = nullptr,
                          IView* view = nullptr);

    IGraphicsPort* GetGraphicsPort() const { return fPort; }
    /// These two may be null.
    IDrawManager* GetDrawManager() const { return fDrawManager; }
    IView* GetView() const { return fView; }
    const DrawOptionsSet& GetDrawOptions() const { return fOptions; }
    /// From the pasteboard to the device: the port's matrix when the drawing began.
    const XoMatrix& GetContentMatrix() const { return fContentMatrix; }

    /// The port's attributes; a port without any has the default settings and no options.
    PortSettings GetSettings() const;
    std::optional<XoReal> FindOption(PortOption option) const;
    int32_t GetOption(PortOption option) const { return static_cast<int32_t>(FindOption(option).value_or(0)); }
    bool IsSet(PortOption option) const { return GetOption(option) != 0; }
    /// Whether the port has `IOutputPort`, or `kExportOption` in its place.
    bool IsExporting() const;

private:
    IGraphicsPort* fPort;
    DrawOptionsSet fOptions;
    IDrawManager* fDrawManager;
    IView* fView;
    XoMatrix fContentMatrix;
};
