#pragma once

#include "host/graphics/ColorConverter.h"
#include "host/graphics/GlyphRun.h"
#include "host/graphics/Paint.h"

/// An area to paint or to clip to.
struct Shape {
    /// A path, text, or a gray image that covers where it is black.
    std::variant<Ref<Path>, Ref<GlyphRun>, Ref<Image>> figure;
    /// Maps the figure, and the pen that strokes it.
    TDXMatrix matrix = {};
    TDXFillRule rule = TDXFillRule::kNonZero;
    /// With a style the area is the stroke of the path or text, else its inside.
    std::optional<StrokeStyle> stroke = {};
    /// Whether a filled rectangle that is thinner than a pixel is painted a little wider, as PostScript devices do.
    /// Blends that are built of such slivers would otherwise let the paper through.
    bool widensSlivers = false;

    /// The figure when it is of that kind, else null.
    template <class Kind>
    Kind* As() const
    {
        const Ref<Kind>* held = std::get_if<Ref<Kind>>(&figure);
        return held ? held->get() : nullptr;
    }
    /// The path, the outlines of the text or the edge of the image, before `matrix`.
    Ref<Path> Outline() const;
};

/// How a mark meets what lies under it.
struct Compositing {
    float opacity = 1;
    bool overprint = false;
    /// The families whose colours count as device colours, whatever profile they bring.
    FamilySet ignoredProfiles = 0;
};

struct Brush {
    Ref<Paint> paint;
    /// Maps the paint's space.
    TDXMatrix matrix = {};
    Compositing compositing = {};
};

// clang-format off
enum class BlendMode {
    kNormal, kMultiply, kScreen, kOverlay, kDarken, kLighten, kColorDodge, kColorBurn, kHardLight, kSoftLight,
    kDifference, kExclusion, kHue, kSaturation, kColor, kLuminosity
};
// clang-format on

/// Marks that are put together first, and then laid on the page as one.
struct Group {
    /// Nothing of the group lies outside these.
    TDXRect bounds;
    /// Maps the bounds and the mask.
    TDXMatrix matrix = {};
    float opacity = 1;
    BlendMode blendMode = BlendMode::kNormal;
    bool isolated = false;
    bool knockout = false;
    /// The group shows where this drawing is opaque, or with `maskByLuminosity` where it is light.
    Ref<DisplayList> mask = {};
    bool maskByLuminosity = false;
    /// The gray that a luminosity mask is drawn on.
    float maskBackdrop = 0;
};

/// Something to draw into: a graphics state like PostScript's over six device operations, which are all that a kind of
/// port has to supply. A port is used by one thread at a time.
class Port : public EngineObject {
public:
    Port();
    ~Port() override;

    /// Saves the matrix, path, clip, paint, stroke style, opacity and overprint.
    void GSave();
    /// Does nothing when no state is saved.
    void GRestore();
    size_t SaveDepth() const { return fSaved.size(); }
    /// Restores until only `depth` states are saved.
    void RestoreTo(size_t depth);

    /// From user space to device space.
    const TDXMatrix& Matrix() const { return fState.matrix; }
    void SetMatrix(const TDXMatrix& matrix) { fState.matrix = matrix; }
    void Concat(const TDXMatrix& matrix) { SetMatrix(matrix.Then(Matrix())); }
    void Scale(float x, float y) { Concat(TDXMatrix::Scaling(x, y)); }
    void Translate(float x, float y) { Concat(TDXMatrix::Translation(x, y)); }

    /// The paint's space is the present user space, mapped by `matrix`. A port starts with black.
    void SetPaint(Ref<Paint> paint, const TDXMatrix& matrix = {});
    void SetColor(Ref<ColorSpace> space, std::vector<float> values);
    void SetOverprint(bool overprint) { fState.brush.compositing.overprint = overprint; }
    void SetOpacity(float opacity) { fState.brush.compositing.opacity = opacity; }
    /// The current stroke style, to read or to change.
    StrokeStyle& Pen() { return fState.pen; }

    void NewPath() { fState.path = {}; }
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
    void ClosePath();
    void AddRectangle(const TDXRect& rect);
    void AddPath(const Path& path);

    /// Painting uses the current path up.
    void Fill(TDXFillRule rule = TDXFillRule::kNonZero);
    void Stroke();
    /// Clipping keeps the current path; an empty one hides everything.
    void Clip(TDXFillRule rule = TDXFillRule::kNonZero);
    /// Fills, strokes and clips to the text as the `kTDXText` bits of `mode` say.
    void ShowText(const Ref<GlyphRun>& text, uint32_t mode = kTDXTextFill);
    /// `matrix` maps the image's bounds into user space; `flags` are `kTDXImage` bits.
    void ShowImage(const Ref<Image>& image, const TDXMatrix& matrix, uint32_t flags = 0);

    /// These take whole marks, whose matrices map into user space, and ignore the current path, paint and pen.
    void Draw(Shape shape, Brush brush);
    void Draw(const Ref<Image>& image, const TDXMatrix& matrix, Compositing compositing);
    void ClipTo(Shape shape);
    /// Like a clip, the group lasts until the state that was last saved is restored.
    void BeginGroup(Group group);

    /// Reads or changes the `kTDXPort` bits, and answers them as they were. They are no part of the saved state.
    uint32_t PortOptions(TDXOptionsAction action, uint32_t options);
    uint32_t Options() const { return fOptions; }
    /// Takes the family's colours as device colours from now on, whatever profile they bring.
    void IgnoreProfiles(TDXColorFamily family) { fIgnoredProfiles |= FamilyBit(family); }

    /// What plug-ins keep on a port and ask it about. It is no part of the saved state.
    struct ClientState {
        Ref<EngineObject> colorConvertOptions;
        bool lastPlayFailed = false;
    };
    ClientState& ForClients() { return fClientState; }

protected:
    /// The device operations. Their matrices map into device space. Clips and groups nest.
    virtual void PaintShape(const Shape& shape, const Brush& brush) = 0;
    virtual void PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing) = 0;
    virtual void PushClip(const Shape& shape) = 0;
    virtual void PopClip() = 0;
    virtual void PushGroup(const Group& group) = 0;
    virtual void PopGroup() = 0;

    /// For `PaintShape`: runs `draw` with the shape as the clip and the paint's space as user space.
    void PaintThroughClip(const Shape& shape, const Brush& brush, const std::function<void()>& draw);
    /// For a destructor: pops the clips and groups that are still open.
    void CloseAllLayers() { CloseLayers(0); }

private:
    enum class Layer : uint8_t { kClip, kGroup };
    struct State {
        TDXMatrix matrix;
        Ref<Path> path;
        /// The matrix under which the path's points were given.
        TDXMatrix pathMatrix;
        Brush brush;
        StrokeStyle pen;
        size_t layerCount = 0;
    };

    Path& EditablePath();
    Shape CurrentInside(TDXFillRule rule) const;
    Shape CurrentStroke();
    Compositing WithIgnoredProfiles(Compositing compositing) const;
    void PaintWithCurrentBrush(const Shape& shape);
    void OpenClip(const Shape& shape);
    void CloseLayers(size_t keep);

    ClientState fClientState;
    State fState;
    std::vector<State> fSaved;
    std::vector<Layer> fLayers;
    uint32_t fOptions = kTDXPortSmoothImages;
    FamilySet fIgnoredProfiles = 0;
};

/// Saves a port's state until the end of the scope, however many saves are left open inside it.
class [[nodiscard]] SavedPortState {
public:
    explicit SavedPortState(Port& port) : fPort(port), fDepth(port.SaveDepth()) { port.GSave(); }
    SavedPortState(const SavedPortState&) = delete;
    SavedPortState& operator=(const SavedPortState&) = delete;
    ~SavedPortState() { fPort.RestoreTo(fDepth); }

private:
    Port& fPort;
    size_t fDepth;
};
