#pragma once

#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "components/pageitems/eps/import/ParserSetUp.h"
#include "sdk/drawing/IShape.h"
#include "sdk/values/XoString.h"

enum class GraphicDataKind : uint32_t { kEPS, kWMF, kPICT };

/// What one parse of an item's data is made of.
struct DisplayListBuild {
    IXoStream* stream = nullptr;
    IEPSDisplayInfo* cache = nullptr;
    /// Receives the drawing. A shape that makes no parser needs none.
    IvrnServer_Display* server = nullptr;
    XoRect bounds = {};
    /// Pixels to the inch of the page that the parser draws on.
    float resolution = kDisplayListResolution;
    /// The item's `IEPSAttributes` flags, which say how the stream is read.
    uint32_t flags = 0;
    bool showProgress = false;
    ParserOptions parser = {};
};

/// The shape of an item whose graphic the parsing library draws: EPS, PICT and WMF items. The shapes of placed pages
/// and SVG derive from it for their proxies.
class DLShape : public CShape {
public:
    explicit DLShape(IControllingUnknown* boss, GraphicDataKind kind = GraphicDataKind::kEPS)
        : CShape(boss), fDataKind(kind)
    {
    }

    /// Draws from the display list in the item's `IEPSDisplayInfo`, which is built when it is missing or stale; or
    /// as a raster, or from the proxy, as the port and the draw options ask.
    void DrawShape(GraphicsData* data, int32_t flags) override;

    /// Draws the item's proxy, converted for the port and cached when the port manages colour.
    void DrawProxyImage(GraphicsData* data, int32_t flags);

    /// Finds the format of the stream that is being parsed.
    virtual VRNStatus ReadStreamInfo();
    /// Makes the parser for that format. A shape whose data is not the parsing library's makes none.
    virtual VRNStatus CreateParser() = 0;
    /// Parses the stream into the server. Answers `kVRNCancelled`, the parser's error, or `kVRNCannotParse` when the
    /// parse could not be set up. Without a parser nothing is drawn, and that is a success.
    virtual VRNStatus BuildDisplayList(const DisplayListBuild& build);
    /// Whether the last build had the library's objects that it needed, so that its result tells about the data.
    bool WasParseSetUp() const { return fParseWasSetUp; }

    /// The translated key, with the name of the item's link, or else of its kind of data, for ^1.
    XoString GetProgressText(const XoString& key) const;
    /// The plug-in's error code for the last parse.
    ErrorCode GetParseResult() const { return fParseResult; }

protected:
    /// `CreateParser` for data that the parsing library reads.
    VRNStatus CreateLibraryParser();

private:
    /// The library's objects; they exist only during a build.
    struct Parse {
        VRNFormatID streamFormat{};
        VRNPtr<IvrnServer_Display> displayServer;
        VRNPtr<IvrnContext> context;
        VRNPtr<IvrnServer_Idle> idleServer;
        VRNPtr<IvrnPage> page;
        VRNPtr<IvrnParser> parser;
        VRNPtr<IvrnServer_Stream> stream;
    };

    bool SetUpParse(const DisplayListBuild& build);
    VRNPtr<IvrnServer_Idle> NewIdleServer(const DisplayListBuild& build) const;
    VRNStatus RunParser(const DisplayListBuild& build);

    ErrorCode fParseResult = kSuccess;
    bool fParseWasSetUp = false;
    GraphicDataKind fDataKind;
    Parse fParse;
};

/// Whether the port wants placed graphics from `DLShape::DrawShape`, as rasters.
inline bool UseDisplayListDrawing(const GraphicsData* data)
{
    return data->IsSet(kRasterizeOption);
}
