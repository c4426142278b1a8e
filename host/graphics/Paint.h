#pragma once

#include "host/graphics/DisplayList.h"
#include "host/graphics/Image.h"

/// Shows one image, and nothing outside it; `matrix` maps the image's bounds into the paint's space.
struct ImagePattern {
    Ref<Image> image;
    TDXMatrix matrix;
};

/// Repeats the part of a drawing that lies inside `bounds`; `matrix` maps the drawing into the paint's space.
struct TilingPattern {
    Ref<DisplayList> cell;
    TDXRect bounds;
    float xStep = 0;
    float yStep = 0;
    TDXMatrix matrix;
};

/// Triangles or patches, packed as for a PostScript shading of type 4 to 7.
struct MeshGeometry {
    int32_t type = 4;
    std::vector<uint8_t> data;
    int32_t bitsPerCoordinate = 0;
    int32_t bitsPerComponent = 0;
    int32_t bitsPerFlag = 0;
    /// Only for type 5.
    int32_t verticesPerRow = 0;
    /// The ranges of x, of y, and of each colour component or else of the functions' argument.
    std::vector<TDXRange> decode;
};

/// A smooth run of colours; `matrix` maps its geometry into the paint's space.
struct Shading {
    std::variant<TDXFunctionGeometry, TDXAxialGeometry, TDXRadialGeometry, MeshGeometry> geometry;
    Ref<ColorSpace> space;
    /// One function for all components, or one for each; a mesh may have none.
    std::vector<Ref<Function>> functions;
    TDXMatrix matrix = {};
    /// The colour around the geometry; empty for none.
    std::vector<float> background = {};
    std::optional<TDXRect> bounds = {};
    bool antiAlias = false;

    /// The colour that the functions give for the arguments.
    void Evaluate(const float* arguments, float* color) const;
};

/// Artwork that its owner draws on demand. The owner answers only while a shape is being painted with it, so a port
/// that keeps what it is given keeps what the owner draws. A port that knows the subclass may ask it for something
/// better.
class PaintClient : public EngineObject {
public:
    /// Draws into the port, whose user space is the paint's and whose clip is the shape being painted.
    virtual void Play(Port& port) const = 0;
};

/// What a shape is painted with. It never changes.
class Paint : public EngineObject {
public:
    using Content = std::variant<Color, ImagePattern, TilingPattern, Shading, Ref<PaintClient>>;

    /// Throws when a part is missing or does not fit the colour space.
    explicit Paint(Content content);
    static Ref<Paint> Solid(Ref<ColorSpace> space, std::vector<float> values);

    const Content& GetContent() const { return fContent; }
    /// The content when it is of that kind, else null.
    template <class Kind>
    const Kind* As() const
    {
        return std::get_if<Kind>(&fContent);
    }

private:
    Content fContent;
};
