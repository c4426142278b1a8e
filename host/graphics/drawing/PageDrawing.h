// host/graphics/drawing draws documents: the ports that shapes see, over the engine's, and the walk over a page.
#pragma once

#include "sdk/drawing/GraphicsData.h"
#include "sdk/objects/InterfacePtr.h"

#include <optional>
#include <vector>

class Port;

/// The ways in which the host draws.
enum class DrawPreset {
    /// The host's own drawing of each placed graphic.
    kFast,
    /// Proxies, converted for the screen and cached.
    kTypical,
    /// Display lists, built from the graphics' data and cached.
    kHighQuality,
    /// Each placed graphic as a raster of its own, at the port's resolution.
    kRaster,
    /// As high quality, but EPS items are handed over as whole graphics that do not overprint.
    kRetained,
    kCompositePrint,
    kPlatePrint
};

/// A host port that draws into `target` with the preset's attributes. Its resolution follows the target's matrix,
/// which must map points. `boss` names a class derived from `kGraphicsPortBoss` to use in place of the preset's.
InterfacePtr<IGraphicsPort> NewGraphicsPort(Port& target, DrawPreset preset, ClassID boss = ClassID());

/// Draws the items of a page that are on visible layers; the port's user space is the page's, in points from its top
/// left. False when the user cancelled.
bool DrawPage(const UIDRef& page, IGraphicsPort* port, DrawPreset preset);
bool DrawPage(const UIDRef& page, Port& target, DrawPreset preset);

struct PagePixels {
    int32_t width = 0;
    int32_t height = 0;
    /// Three bytes for each pixel, rows from the top, without padding.
    std::vector<uint8_t> rgb;
};

/// CMYK reaches an RGB page through a transform that takes milliseconds to make: this begins to make it on a thread
/// of its own, which nobody waits for, so that the first CMYK colour drawn waits less for it and a page without CMYK
/// not at all. A press profile that cannot be read, or a thread that cannot be had, leaves it to be made when it is
/// needed, and to fail there.
void PrepareDrawingOnRGB();

/// The page on white, round(size x dpi / 72) pixels large; nothing when the user cancelled. Throws `GraphicsError`
/// for a size that is empty or too large.
std::optional<PagePixels> RenderPage(const UIDRef& page, double dpi, DrawPreset preset);
