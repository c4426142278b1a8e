#pragma once

#include "sdk/drawing/DrawingID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"

#include <optional>

/// From which data a placed graphic is drawn.
enum class GraphicQuality : int32_t { kPlaceholder, kFullResolution, kProxy };

/// How many of an image's pixels the output gets.
enum class ImageSampling : int32_t { kAll, kReducedQuality, kNone, kSubsampled };

struct PortSettings {
    /// Device pixels per inch.
    XoReal resolution = 72;
    /// These two hold where the draw options leave the choice to the port.
    GraphicQuality quality = GraphicQuality::kFullResolution;
    bool drawsPlaceholders = false;
    /// The port feeds a printer.
    bool isPrinter = false;
    /// A proof leaves placed graphics to the host's own drawing.
    bool isProof = false;
    /// Proxies are converted to the port's colours before they are drawn.
    bool managesColor = false;
    ImageSampling sampling = ImageSampling::kAll;
    /// Pixels per inch that images are sampled for; 0 for none.
    XoReal samplingResolution = 0;
};

/// On a port: what it is for, and how it wants things drawn. Shapes ask through `GraphicsData`.
class IPortAttributes : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPORTATTRIBUTES;

    virtual const PortSettings& GetSettings() const = 0;
    virtual void SetSettings(const PortSettings& settings) = 0;
    /// Nothing when the option has not been set.
    virtual std::optional<XoReal> FindOption(PortOption option) const = 0;
    virtual void SetOption(PortOption option, XoReal value) = 0;
};
