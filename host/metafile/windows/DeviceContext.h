// host/metafile/windows reads WMF and EMF, whose records are calls on one kind of device context.
#pragma once

#include "host/metafile/Outlines.h"
#include "host/metafile/windows/DrawingObjects.h"
#include "host/metafile/windows/Mapping.h"

#include <map>

namespace Metafile {

/// What a picture was recorded for.
struct Device {
    /// From its pixels into picture space.
    TDXMatrix toPicture = {};
    /// The size in points of the thinnest line.
    float pixel = kScreenPixel;
};

struct TextRecord {
    enum Option : uint32_t { kOpaque = 0x2, kClipped = 0x4, kGlyphIndexes = 0x10, kNoBox = 0x100, kPairs = 0x2000 };

    TDXPoint origin;
    uint32_t options = 0;
    TDXRect box = {};
    std::vector<Character> characters = {};
    /// One for each byte or unit of the text, with y upwards; none for the font's own.
    std::vector<TDXPoint> advances = {};
};

/// A raster operation that leaves the source as it is.
inline constexpr uint32_t kCopySource = 0x00CC0020;

/// The state that records change, and the drawing that depends on it. Coordinates are logical unless said otherwise.
class DeviceContext {
public:
    enum class ClipMode : uint32_t { kAnd = 1, kOr, kXor, kSubtract, kCopy };
    enum Mix : uint32_t { kMixBlack = 1, kMixNot = 6, kMixXor = 7, kMixAnd = 9, kMixNothing = 11, kMixWhite = 16 };
    static constexpr uint32_t kTransparentBackground = 1;
    static constexpr uint32_t kWindingFill = 2;

    /// All that is saved and restored, the clip apart.
    struct State {
        Mapping mapping;
        LogicalPen pen;
        LogicalBrush brush;
        LogicalFont font;
        RGBA textColor = kBlack;
        RGBA background = kWhite;
        uint32_t backgroundMode = 0;
        uint32_t fillMode = 0;
        uint32_t mix = 0;
        uint32_t textAlignment = 0;
        float characterSpacing = 0;
        float miterLimit = 10;
        bool arcsRunClockwise = false;
        TDXPoint position;
        /// What is left of the clip when it is replaced.
        ClipArea outerClip;
    };

    DeviceContext(Player& player, const Device& device) : fPlayer(player), fDevice(device) {}

    State& Current() { return fState; }
    void Save();
    /// Goes back so many saves when `level` is negative, else to that save, counted from 1.
    void Restore(int32_t level);

    std::map<uint32_t, DrawingObject>& Objects() { return fObjects; }
    /// Both ignore an index that names no object of a fitting kind.
    void Select(uint32_t index);
    void FillWith(uint32_t brushIndex, const Ref<Path>& area);
    void Select(const DrawingObject& object);

    /// Fills and strokes; between `BeginPath` and `EndPath` the figure is added to the path instead, as are lines and
    /// text.
    void DrawFigure(const Ref<Path>& figure);
    void DrawLines(const Ref<Path>& lines);
    /// Goes on from the current position to the start of the lines and along them, and moves the position to their end.
    void Continue(const Path& lines);
    void MoveTo(TDXPoint point);
    /// The arc between the rays through two points, in the current direction.
    Ref<Path> ArcBetween(const TDXRect& box, TDXPoint from, TDXPoint to, ArcEnds ends) const;
    void Fill(const Ref<Path>& area);
    void SetPixel(TDXPoint point, RGBA color);
    void DrawText(const TextRecord& text);
    /// A bitmap without pixels stands for no source. What lies beneath cannot be read, so a raster operation is drawn
    /// as pixels that either cover or are clear.
    void Transfer(Bitmap bitmap, const TDXRect& source, const TDXRect& target, uint32_t operation);

    void BeginPath();
    void CloseFigure();
    void EndPath() { fIsInPath = false; }
    /// Both use the path up.
    void PaintPath(bool fill, bool stroke);
    void ClipToPath(ClipMode mode);

    void Clip(const Ref<Path>& area, ClipMode mode) { Clip(Shape{area->Transformed(Matrix())}, mode); }
    void ClipToPixels(const Ref<Path>& area, ClipMode mode) { Clip(Shape{area->Transformed(fDevice.toPicture)}, mode); }
    void ResetClip() { fPlayer.SetClip(fState.outerClip); }
    void KeepClip() { fState.outerClip = fPlayer.Clip(); }
    void OffsetClip(TDXPoint offset) { fPlayer.SetClip(fPlayer.Clip().Moved(MapDistance(Matrix(), offset))); }

private:
    TDXMatrix PageMatrix() const;
    /// From logical coordinates into picture space.
    TDXMatrix Matrix() const { return fState.mapping.world.Then(PageMatrix()); }
    TDXFillRule FillRule() const;
    bool HasBackground() const { return fState.backgroundMode != kTransparentBackground; }

    /// These take picture space.
    void Clip(const Shape& shape, ClipMode mode);
    void FillShape(const Shape& shape, const LogicalBrush& brush);
    void Stroke(const Ref<Path>& path);
    void AddOrPaint(const Ref<Path>& path, bool fill);

    /// Null where the mix mode leaves no mark that lasts.
    Ref<Paint> Mixed(RGBA color) const;
    /// Fills that follow each other with one pattern share its paint.
    Ref<Paint> PatternPaint(const LogicalBrush& brush);
    /// Maps ems, with y upwards, to distances in picture space.
    TDXMatrix EmMatrix() const;
    Lettering LayOut(const TextRecord& text, const TDXMatrix& emMatrix) const;
    /// Where the baseline starts, in ems from the text's origin.
    TDXPoint AlignmentOffset(const Lettering& lettering) const;
    void MovePast(TDXPoint distance);

    Player& fPlayer;
    const Device fDevice;
    State fState;
    std::vector<std::pair<State, ClipArea>> fSaved;
    std::map<uint32_t, DrawingObject> fObjects;
    /// The pattern, text colour, background and mix that `fPatternPaint` was made of.
    std::tuple<std::shared_ptr<const Bitmap>, RGBA, RGBA, uint32_t> fPatternSource;
    Ref<Paint> fPatternPaint;
    /// In picture space.
    Ref<Path> fPath = MakeRef<Path>();
    bool fIsInPath = false;
    /// Whether the path ends at the current position, so that lines from there join it.
    bool fIsFigureOpen = false;
};

} // namespace Metafile
