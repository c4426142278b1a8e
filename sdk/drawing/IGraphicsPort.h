#pragma once

#include "sdk/drawing/DrawingID.h"
#include "sdk/engine/CNEXError.h"
#include "sdk/engine/EngineTypes.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"

#include <span>
#include <string_view>

class IFontInstance;
class IXoFont;
class XoString;

/// A glyph with its origin in user space.
struct PlacedGlyph {
    uint32_t id = 0;
    float x = 0;
    float y = 0;
};

/// Tells a port that an image begins or ends, so that a port which writes OPI comments can put them around it.
struct ImageNotice {
    enum Kind : int32_t { kWholeImage = 1, kImageData = 3 };

    Kind kind = kWholeImage;
    /// At the end of a whole image: the object that holds its OPI information, if any.
    const IXoUnknown* opiInfo = nullptr;
};

/// What shapes draw into, with a graphics state like PostScript's. It shares that state with its engine port, if it
/// has one. Engine objects that are handed in stay the caller's.
class IGraphicsPort : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IGRAPHICSPORT;

    /// Use `AutoGSave`.
    virtual void GSave() = 0;
    virtual void GRestore() = 0;
    virtual void Concat(const XoMatrix& matrix) = 0;

    virtual void NewPath() = 0;
    virtual void MoveTo(XoReal x, XoReal y) = 0;
    virtual void LineTo(XoReal x, XoReal y) = 0;
    virtual void CurveTo(XoReal x1, XoReal y1, XoReal x2, XoReal y2, XoReal x3, XoReal y3) = 0;
    virtual void ClosePath() = 0;
    virtual void RectPath(const XoRect& rect) = 0;

    /// Painting uses the path up; clipping keeps it.
    virtual void Fill(TDXFillRule rule = TDXFillRule::kNonZero) = 0;
    virtual void Stroke() = 0;
    virtual void Clip(TDXFillRule rule = TDXFillRule::kNonZero) = 0;

    /// 0 is black.
    virtual void SetGray(XoReal gray) = 0;
    /// A colour of an engine colour space.
    virtual void SetColor(NEXContainerHandle space, const std::vector<float>& values) = 0;
    /// An engine paint, whose space is the present user space.
    virtual void SetPaint(NEXContainerHandle paint) = 0;
    virtual void SetOverprint(bool overprint) = 0;
    virtual void SetOpacity(XoReal opacity) = 0;

    virtual void SetLineWidth(XoReal width) = 0;
    virtual void SetLineCap(TDXLineCap cap) = 0;
    virtual void SetLineJoin(TDXLineJoin join) = 0;
    virtual void SetMiterLimit(XoReal limit) = 0;
    virtual void SetDash(const std::vector<float>& dashes, XoReal phase) = 0;

    /// Fills, strokes or clips to text as the `kTDXText` bits of `mode` say. `matrix` maps ems, with y downwards, into
    /// user space, and its translation is where the text starts. A vertical line runs down.
    virtual void ShowText(const IXoFont& font, const XoMatrix& matrix, std::u16string_view text, uint32_t mode,
                          bool isVertical) = 0;
    /// The same for glyphs that the caller has placed; `isVertical` asks for the font's vertical forms, if it has any.
    virtual void ShowGlyphs(const IFontInstance& font, std::span<const PlacedGlyph> glyphs, uint32_t mode,
                            bool isVertical) = 0;

    /// Draws an engine image; `matrix` maps its bounds into user space, and `flags` are `kTDXImage` bits.
    virtual void Image(NEXContainerHandle image, const XoMatrix& matrix, uint32_t flags = 0) = 0;
    virtual void BeginImage(const ImageNotice& notice) = 0;
    virtual void EndImage(const ImageNotice& notice) = 0;

    /// Names what is drawn until `EndGroup` for an exporter, with an engine dictionary that describes it.
    virtual void BeginGroup(const XoString& name, NEXContainerHandle description) = 0;
    virtual void EndGroup(const XoString& name) = 0;
};

/// Saves a port's graphics state until the end of the scope.
class [[nodiscard]] AutoGSave {
public:
    explicit AutoGSave(IGraphicsPort* port) : fPort(port) { fPort->GSave(); }
    AutoGSave(const AutoGSave&) = delete;
    AutoGSave& operator=(const AutoGSave&) = delete;
    /// Restoring may paint a group; a failure of that cannot be raised from here.
    ~AutoGSave()
    {
        const CNEXError dropped(NEXGuard([this] { fPort->GRestore(); }));
    }

private:
    IGraphicsPort* fPort;
};
