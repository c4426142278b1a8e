/*
 * Fills a pixel buffer with a preview of an EPS file by trying four sources in turn: a thumbnail
 * in the comments, a TIFF section, the embedded image data and finally the PostScript itself. Each
 * attempt returns false when its source is absent or fails, which lets CreatePreview go on to the
 * next. The last two draw through a port from NewPreviewPort, which maps the picture's box onto
 * the buffer. All of them share one stream and move its position.
 */
#include "components/pageitems/eps/dsc/EPSCommentServer.h"
#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/import/BoxRange.h"
#include "components/pageitems/eps/import/EPSParse.h"
#include "components/pageitems/eps/import/TIFFPreview.h"
#include "components/pageitems/eps/import/Thumbnail.h"
#include "enginebinding/CTDXRasterPort.h"
#include "enginebinding/Glyphane.h"
#include "plugin/ImplementationRegistration.h"
#include "rxe/glue/ImageReadingProgress.h"
#include "rxe/glue/RastronixClipping.h"
#include "rxe/glue/RastronixImage.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/images/IImageReadFormat.h"
#include "sdk/images/IImportPreview.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/postscript/IIdleServerUtils.h"
#include "sdk/selection/IHostContextUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

namespace {

/// Smooth images, text and outlines.
constexpr uint32_t kPreviewPortOptions = 0x2003;

// Collects the comments in a tag table made just for this call, then draws the resources found
// there. The scan reads past the header so that resources further down are found too.
bool DrawEmbeddedThumbnail(IXoStream* stream, const PreviewBuffer& buffer)
{
    const auto tags = CreateObject<IEPSTagTable>(kEPSItemBoss);
    stream->Seek(0);
    EPSCommentServer(tags, {.readPastHeader = true}).ParseStream(stream, static_cast<uint32_t>(stream->Length()));

    std::string resources;
    uint32_t length = 0;
    return tags->GetRastronixResources(0, resources, length) == kTagFound && DrawThumbnail(AsBytes(resources), buffer);
}

bool DrawTIFFPreview(IXoStream* stream, const PreviewBuffer& buffer, bool mayEnlarge)
{
    const auto section = FindTIFFPreview(stream);
    if (!section)
        return false;
    // The TIFF importer offers the same preview interface as this class, so the section is handed
    // to it whole once the stream stands at its offset.
    const auto tiff = CreateObject<IImportPreview>(kTIFFImportBoss);
    stream->Seek(section->offset);
    return InterfacePtr<IImageReadFormat>(tiff)->CanRead(stream) &&
           tiff->CreatePreview(buffer.pixels, buffer.width, buffer.height, stream, mayEnlarge) == kSuccess;
}

/// From PostScript space to pixels. The box fills the buffer one way; when that shrinks it, it is centred the other.
XoMatrix FitIntoBuffer(const VRNBox& box, const PreviewBuffer& buffer)
{
    // An extent of 0 counts as 1 here, which keeps the divisions below defined for a flat box.
    const double width = ScalableExtent(double(box.x1) - box.x0), height = ScalableExtent(double(box.y1) - box.y0);
    const double scale = std::min(buffer.width / width, buffer.height / height);
    // Margins are in units of the box, because the scale is applied to them as well. A box of 200
    // by 100 in a buffer of 100 by 100 gets the scale 0.5; its height has room for 100 / 0.5 = 200
    // units, so the margin is (200 - 100) / 2 = 50 units, or 25 pixels.
    const auto margin = [scale](int32_t room, double extent) {
        return scale < 1 - kRealTolerance ? std::floor(std::max(std::trunc(room / scale) - std::trunc(extent), 0.0) / 2)
                                          : 0;
    };
    // PostScript's y axis points up and the buffer's rows run down, hence the -1 and the upper
    // edge as the vertical origin. Taking the minimum and maximum accepts boxes whose corners are
    // swapped.
    return XoMatrix{1,
                    0,
                    0,
                    -1,
                    margin(buffer.width, width) - std::min(box.x0, box.x1),
                    margin(buffer.height, height) + std::max(box.y0, box.y1)}
        .Scale(scale, scale);
}

void SetUpColorManagement(const CTDXRasterPort& port)
{
    port.SetDstProfile(CTDXColorProfile(UtilsBoss::QueryUtils<IColorSpaceUtils>()->GetMonitorProfile()));
    IDataBase* document = UtilsBoss::QueryUtils<IHostContextUtils>()->GetFrontDocument();
    UtilsBoss::QueryUtils<IPortColorUtils>()->ApplyDocumentSettings(port.Get(), document);
}

/// A port over the buffer whose user space is that of the box; empty for a box that is out of range.
CTDXRasterPort NewPreviewPort(const VRNBox& box, const PreviewBuffer& buffer)
{
    // Checked before anything is allocated or scaled; an edge that is not a number fails the
    // comparisons and is refused too.
    if (!IsBoxInRange(box))
        return {};
    const auto port = CTDXRasterPort::NewImagePort(CTDXImage::NewImageFromRecord(
        {.bounds = {0, 0, buffer.width, buffer.height}, .pixels = buffer.pixels, .rowBytes = buffer.RowBytes()}));
    if (!port)
        return {};
    SetUpColorManagement(port);
    port.SetMatrix(ToEngine(FitIntoBuffer(box, buffer)));
    port.PortOptions(TDXOptionsAction::kSet, kPreviewPortOptions);
    return port;
}

/// A separated image that has a composite is left to its PostScript.
bool DrawEditorImage(IXoStream* stream, const PreviewBuffer& buffer)
{
    const RastronixReaderRef reader = OpenRastronixEPSReader(stream, GetStreamPath(stream));
    if (!reader || reader->HasCompositeWithPlates())
        return false;
    ImageReadingProgress progress;
    if (const auto utils = UtilsBoss::QueryUtils<IIdleServerUtils>())
        progress.ShowOn(utils->NewProgressBar("kPlacingEPS"));
    // Filled in by CreateRastronixImage, so it may be used only after that call.
    XoMatrix pixelSize;
    const CTDXImage image = CreateRastronixImage(nullptr, reader, pixelSize, progress.Get());
    if (!image)
        return false;

    const TDXRect bounds = image.GetBounds().ToRect();
    const CTDXRasterPort port =
        NewPreviewPort({.x0 = bounds.left, .y0 = bounds.bottom, .x1 = bounds.right, .y1 = bounds.top}, buffer);
    if (!port)
        return false;
    // The clip path is applied with pixelSize undone. Concatenating the same matrix afterwards
    // cancels the inverse, so the image is drawn in the space that the port was set up with, while
    // the clip stays in force.
    port.Concat(ToEngine(pixelSize.Inverse()));
    ApplyClipPathToTDXPort(reader, port.Get(), true);
    port.Concat(ToEngine(pixelSize));
    // The matrix turns y into height - y: for a height of 100, 0 becomes 100 and 100 becomes 0.
    // The guard's result decides the return value, so a failed draw still leaves the PostScript to
    // be tried.
    const CNEXError failure(NEXGuard([&] { port.Image(image, {1, 0, 0, -1, 0, bounds.Height()}); }));
    return !failure;
}

bool DrawPostScript(IXoStream* stream, const PreviewBuffer& buffer)
{
    // The attempts before this one have moved the stream.
    stream->Seek(0);
    EPSStreamInfo info;
    if (GetEPSStreamInfo(stream, info) != kVRNSuccess)
        return false;
    // Added after GetEPSStreamInfo has filled in the flags, so that those it found are kept.
    info.psFlags |= kVRNFlagPreview;

    const CTDXRasterPort port = NewPreviewPort(info.bounds, buffer);
    const VRNPtr<IvrnServer_Display> server = VRNNewPortServer(port.Get());
    // Held in a variable because the parse below uses the bare handle and needs the set until it
    // ends.
    const CGYFontSet fonts = GlyphaneMain::NewFontSet(true);
    return server &&
           ParseEPSStream(info, *server, stream, {.fontSet = fonts.Get(), .showProgress = true}) == kVRNSuccess;
}

/// Draws the place dialog's preview from the cheapest source that the file has.
class EPSImportPreview final : public CXoUnknown<IImportPreview> {
public:
    using CXoUnknown::CXoUnknown;

    ErrorCode CreatePreview(uint8_t* pixels, int32_t width, int32_t height, IXoStream* stream, bool mayEnlarge) override
    {
        // The length limit also ensures that the cast to 32 bits in DrawEmbeddedThumbnail loses
        // nothing.
        if (!pixels || width <= 0 || height <= 0 || !stream || stream->Length() > INT32_MAX)
            return kFailure;
        const PreviewBuffer buffer{pixels, width, height};
        // The order matters: evaluation stops at the first source that draws, so the PostScript is
        // interpreted only when the other three have failed.
        const bool drawn = DrawEmbeddedThumbnail(stream, buffer) || DrawTIFFPreview(stream, buffer, mayEnlarge) ||
                           DrawEditorImage(stream, buffer) || DrawPostScript(stream, buffer);
        return drawn ? kSuccess : kFailure;
    }
};

REGISTER_IMPLEMENTATION(EPSImportPreview, kEPSImportPreviewImpl);

} // namespace
