#pragma once

#include "components/pageitems/eps/display/DLShape.h"

class EditorImage;

/// Who asks an EPS shape to draw directly.
enum class DirectDrawMode : int32_t {
    kShape,
    /// The engine's EPS client, while it plays the item as PostScript or as artwork.
    kClientEPS,
    kClientArtwork
};

/// The shape of an EPS item.
class EPSShape : public DLShape {
public:
    using DLShape::DLShape;

    /// Draws as a raster when the port asks for that, else directly. An EPS that is met while this thread is drawing
    /// another is skipped.
    void DrawShape(GraphicsData* data, int32_t flags) override;
    VRNStatus CreateParser() override { return CreateLibraryParser(); }

    /// Prints the item; or draws it from the proxy, or from a display list that is built behind a progress bar.
    virtual void DrawDirect(GraphicsData* data, int32_t flags, DirectDrawMode mode);

    /// Has the host draw the proxy, clipped to the item's path.
    void DrawHostProxy(GraphicsData* data, int32_t flags);

private:
    void DrawOnScreen(GraphicsData* data, int32_t flags);
    void DrawFromData(GraphicsData* data, int32_t flags);
    void DrawEditorImage(GraphicsData* data, int32_t flags);
    void DrawFromList(GraphicsData* data, int32_t flags, const EditorImage& image);
};

/// The engine port that an EPS item draws into; null when it has to go through the host port.
NEXContainerHandle GetDirectEnginePort(const GraphicsData* data);
