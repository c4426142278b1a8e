// What a placed page tells the host about its content, and the port that finds it out.
#pragma once

#include "sdk/sources/SourcesID.h"
#include "sdk/swatches/ISwatchUtils.h"

#include <array>
#include <memory>
#include <optional>

struct PlacedContent {
    int32_t pageIndex = 0;
    bool hasOverprint = false;
    bool hasGradient = false;
    bool hasGradientMesh = false;
    /// Cyan 1, magenta 2, yellow 4 and black 8.
    int32_t processPlates = 0;
    bool hasTransparency = false;
    bool hasNonInkPreservingBlendModes = false;

    bool operator==(const PlacedContent&) const = default;
    void ReadWrite(IXoStream* stream);
};
using IPlacedContent = IData<PlacedContent, IID_IPLACEDCONTENT.value>;
/// `kSetPlacedContentCmdBoss`.
using IPlacedContentCmdData = IData<PlacedContent, IID_IPLACEDCONTENTCMDDATA.value>;

/// On a placed page: the engine colour space that its content blends in; null for that of the document. The item keeps
/// a reference, and does not store it.
using IBlendingSpace = IData<NEXContainerHandle, IID_IBLENDINGSPACE.value>;

struct SpotColor {
    XoString name;
    /// How the solid ink looks.
    ColorValue color;
};

struct PlacedSpot {
    SpotColor spot;
    /// Whether a document that lacks the colour gets a swatch for it.
    bool addsSwatch = true;
};
/// `kAddPlacedSpotCmdBoss`: notes that the items print with the ink.
using IPlacedSpotCmdData = IData<PlacedSpot, IID_IPLACEDSPOTCMDDATA.value>;

/// An engine port that paints nothing and notes what the drawing uses.
class CTDXPagewellResourcePort {
public:
    virtual ~CTDXPagewellResourcePort() = default;

    /// The port to draw into; no reference is added.
    virtual NEXContainerHandle GetPort() const = 0;

    virtual bool HasOverPrint() const = 0;
    virtual bool HasGradient() const = 0;
    virtual bool HasGradientMesh() const = 0;
    virtual bool HasTransparency() const = 0;
    virtual bool HasNonInkPreservingBlendModes() const = 0;
    /// In the order of their first use; nothing past the last.
    virtual std::optional<SpotColor> GetNthSpotColor(size_t index) const = 0;
    /// Cyan, magenta, yellow and black; nothing when no process plate is marked.
    virtual std::optional<std::array<bool, 4>> MarksCMYKPlates() const = 0;
};

namespace PWResourcePortManipulator {
std::unique_ptr<CTDXPagewellResourcePort> CreateResourcePort();
}
