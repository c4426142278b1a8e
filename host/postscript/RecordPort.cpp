/*
 * Turns drawing calls into records for a display server. What arrives through the port's overrides
 * is sorted into text, path, image or other records, each sent between `BeginRecord` and
 * `EndRecord`. A clip is held in `fPendingClip` until something is drawn inside it, so that a
 * paint spread over it can be merged with it and an unused clip costs nothing. All sending shares
 * `fStatus`: the first failure stays there and stops whatever would follow. Pushes and pops must
 * be paired, since a sent clip and a group both end with `EndGroup`.
 */
#include "host/postscript/RecordPort.h"

#include "host/graphics/TouchedPixels.h"

#include "host/postscript/GeometryConversion.h"
#include "host/postscript/MaskOutline.h"
#include "host/postscript/RunFont.h"
#include "host/postscript/ServerStreams.h"
#include "host/postscript/ShapeRecord.h"
#include "host/postscript/TextPieces.h"
#include "sdk/support/CheckedMath.h"
#include "sdk/ui/ProgressBar.h"

namespace {

using Server = IvrnServer_Display;

/// Whether a record and the samples say all there is to say about the image.
bool IsPlain(const Image& image)
{
    const ImageFormat& format = image.Format();
    return format.bitsPerComponent <= 8 && !format.alphaFirst && !format.interpolate;
}

/// Whether `shape` is a filled rectangle over all of a path or of text.
bool Covers(const Shape& shape, const Shape& inner)
{
    const Path* path = shape.stroke ? nullptr : shape.As<Path>();
    const auto rect = path ? path->AsRectangle(shape.matrix) : std::nullopt;
    if (!rect || inner.As<Image>())
        return false;
    constexpr float kRounding = 0.01F;
    const TDXRect bounds = inner.matrix.Apply(inner.Outline()->Bounds());
    // Each term is how far the inner bounds stick out on one side. A rectangle that starts at
    // 10.005 over bounds that start at 10 gives 0.005 and still covers them; one that starts at
    // 10.5 gives 0.5 and does not.
    return std::max({rect->left - bounds.left, rect->top - bounds.top, bounds.right - rect->right,
                     bounds.bottom - rect->bottom}) <= kRounding;
}

// Drops the first byte of each pixel, which holds the opacity, so it needs samples of one byte per
// component: RGB goes from four bytes a pixel to three. An image without opacity comes back as it
// is.
Ref<Image> WithoutOpacity(const Ref<Image>& image)
{
    ImageFormat format = image->Format();
    if (!std::exchange(format.alphaFirst, false))
        return image;
    const auto components = static_cast<size_t>(format.space->ComponentCount());
    // The row is sized by the image's own format, which still counts the opacity; the local
    // `format` no longer does.
    std::vector<uint8_t> row(image->Format().RowBytes());
    std::vector<uint8_t> samples;
    for (int32_t y = 0; y < image->Height(); ++y) {
        image->ReadRows(y, 1, row.data(), row.size());
        for (const uint8_t* pixel = row.data(); pixel != row.data() + row.size(); pixel += 1 + components)
            samples.insert(samples.end(), pixel + 1, pixel + 1 + components);
    }
    return Image::FromBytes(format, std::move(samples));
}

/// The image as gray, RGB or CMYK samples that need no decoding.
Ref<Image> InDeviceSpace(const Ref<Image>& image)
{
    // Follows the base spaces down to the one that has none, so that a space built on CMYK is
    // converted to CMYK and not to RGB.
    const ColorSpace* space = image->Space().get();
    while (space->Base())
        space = space->Base().get();
    // This comparison relies on the order of the family values: those up to `kCMYK` keep their
    // family, and all later ones become RGB.
    const Ref<ColorSpace> device =
        space->Family() <= TDXColorFamily::kCMYK ? ColorSpace::Device(space->Family()) : ColorSpace::RGB();
    const bool ready = image->Space() == device && IsPlain(*image) && image->Format().decode.empty();
    return ready ? image : WithoutOpacity(image->Converted(device));
}

VRNImage DescribeImage(const Image& image, const TDXMatrix& toImage)
{
    const ImageFormat& format = image.Format();
    const TDXRect bounds = format.bounds.ToRect();
    // The shift moves the corner of the image's bounds to zero, because a record gives only a
    // width and a height. With bounds that start at (5, 3), a point that mapped to (5, 3) now maps
    // to (0, 0).
    return {.matrix = ToVRN(toImage.Then(TDXMatrix::Translation(-bounds.left, -bounds.top))),
            .rowBytes = static_cast<uint32_t>(format.RowBytes()),
            .width = static_cast<uint32_t>(image.Width()),
            .height = static_cast<uint32_t>(image.Height()),
            .bitsPerComponent = static_cast<uint32_t>(format.bitsPerComponent),
            .components = static_cast<uint32_t>(format.BitsPerPixel() / format.bitsPerComponent),
            .decode = format.decode,
            .interpolate = format.interpolate};
}

/// Fills in the origin, the size, the matrix and the bounds of a text record.
void PlaceText(VRNDisplayRecord& record, const GlyphRun& run, const TDXMatrix& matrix)
{
    // The first glyph sets the frame of the whole record, so the run must not be empty.
    const TDXMatrix fromEms = run.MatrixOf(run.Glyphs().front()).Then(matrix);
    record.text.origin = {fromEms.tx, fromEms.ty};
    // The size is a whole number of at least 1, and the matrix takes up the rest. A scale of 11.6
    // gives size 12 and a matrix entry of 11.6 / 12, so their product is still 11.6.
    record.text.size = std::max(SaturatingCast<uint32_t>(std::round(AverageScale(fromEms))), 1U);
    const auto size = static_cast<float>(record.text.size);
    record.text.matrix = {fromEms.a / size, fromEms.b / size, fromEms.c / size, fromEms.d / size};

    const TDXMatrix toEms = fromEms.Inverse().value_or(TDXMatrix{});
    TDXRect extent;
    for (const Glyph& glyph : run.Glyphs()) {
        // Each outline is taken to default space and then back into the ems of the first glyph, so
        // that the boxes of all glyphs can be joined in one frame.
        const TDXRect box =
            run.MatrixOf(glyph).Then(matrix).Then(toEms).Apply(run.GetFont()->Outline(glyph.id)->Bounds());
        extent = extent.Including({box.left, box.top}).Including({box.right, box.bottom});
    }
    // The bounds use the size and the origin but not the text matrix. At size 12 and origin x 100,
    // an extent of 0 to 2 ems becomes 100 to 124.
    record.bounds = ToVRN(TDXMatrix{size, 0, 0, size, fromEms.tx, fromEms.ty}.Apply(extent));
}

} // namespace

RecordPort::RecordPort(IvrnServer_Display& server, IvrnServer_Idle& idle, Options options)
    : fServer(server), fStreamingServer(VRNPtr<IvrnServer_Display2>::Query(server)), fIdle(idle),
      fOptions(std::move(options))
{
}

// Keeps the first failing status, since later calls are skipped and cannot overwrite it. The
// arguments are still evaluated on a skipped call.
template <class... Parameters, class... Arguments>
void RecordPort::Send(VRNStatus (Server::*operation)(Parameters...), Arguments&&... arguments)
{
    if (fStatus == kVRNSuccess)
        fStatus = (fServer.*operation)(std::forward<Arguments>(arguments)...);
}

void RecordPort::Comment(std::string_view line)
{
    if (fOptions.common.reportComments && fStatus == kVRNSuccess)
        fStatus = fServer.Comment(MakeVRN<MemoryServerStream>(std::string(line) + '\n').get());
}

VRNStatus RecordPort::Poll(float done)
{
    // The cancel signal is asked first, and the idle server gets no turn once it is set. A stop is
    // final: later polls return the same status without asking again.
    if (fStatus == kVRNSuccess)
        fStatus = CancelSignal::Create().IsCancelled() ? kVRNCancelled : fIdle.Idle(done);
    return fStatus;
}

Compositing RecordPort::Filtered(Compositing compositing) const
{
    // The option can only take overprint away, never add it.
    compositing.overprint = compositing.overprint && fOptions.keepOverprint;
    return compositing;
}

Shape RecordPort::Thinned(const Shape& shape) const
{
    return fThinnest > 0 ? WithThinSubpathsAsLines(shape, fThinnest).value_or(shape) : shape;
}

// A gradient rectangle painted over a waiting circular clip goes out as one circle filled with the
// gradient. The clip stays pending after that, so another such paint can use it too, and `PopClip`
// then drops it unsent. A plain color does not take this path; its clip is sent first.
void RecordPort::PaintShape(const Shape& givenShape, const Brush& givenBrush)
{
    const Brush brush{givenBrush.paint, givenBrush.matrix, Filtered(givenBrush.compositing)};
    Shape shape = Thinned(givenShape);
    // A shape that is filled with a shading or a pattern arrives as a clip, and the paint spread over all of it.
    if (fPendingClip && !brush.paint->As<Color>() && Covers(shape, *fPendingClip))
        return SendShape(*fPendingClip, &brush);

    SendPendingClip();
    shape.widensSlivers = true;
    // A shape whose figure is an image is a stencil: its samples say where the brush paints.
    if (Image* mask = shape.As<Image>())
        SendImage(mask, shape.matrix, brush, [&](Port& port) { port.Draw(shape, brush); });
    else
        SendShape(shape, &brush);
}

void RecordPort::PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing)
{
    // A record's samples have no opacity, so a server that goes by the fields gets it as a clip.
    const bool needsClip = !fOptions.common.keepGlyphRuns && image->Format().alphaFirst;
    if (needsClip)
        PushClip({OutlineOfMask(*image), matrix});
    // Sends the clip pushed above or one left by the caller. After this none is pending, so the
    // `PopClip` below ends the group that the opacity clip began.
    SendPendingClip();
    // The brush has no paint, which tells `SendImage` that the samples carry their own colors.
    const Brush brush{.compositing = Filtered(compositing)};
    SendImage(image, matrix, brush, [&](Port& port) { port.Draw(image, matrix, brush.compositing); });
    if (needsClip)
        PopClip();
}

void RecordPort::PushClip(const Shape& shape)
{
    // Only one clip can wait, so an outer one goes out before the inner one takes its place.
    SendPendingClip();
    fPendingClip = Thinned(shape);
}

void RecordPort::SendPendingClip()
{
    if (!fPendingClip)
        return;
    // Emptied as the clip goes out, so that the matching `PopClip` ends the group that begins
    // here.
    const Shape shape = *std::exchange(fPendingClip, std::nullopt);
    Send(&Server::BeginGroup);
    // A clip to a mask becomes a path unless glyph runs are kept. A mask that stays a mask, or a
    // stroked clip, goes out in its native form only.
    if (const Image* mask = shape.As<Image>(); mask && !fOptions.common.keepGlyphRuns)
        SendPath({OutlineOfMask(*mask), shape.matrix}, nullptr);
    else if (mask || shape.stroke)
        SendOther([&](Port& port) { port.ClipTo(shape); });
    else
        SendShape(shape, nullptr);
}

void RecordPort::PopClip()
{
    // A clip that was never sent has no group to end. With clips A and B pushed and nothing drawn,
    // A was sent when B came: the first pop forgets B, and the second ends A's group.
    if (fPendingClip)
        fPendingClip.reset();
    else
        Send(&Server::EndGroup);
}

void RecordPort::PushGroup(const Group& group)
{
    // The waiting clip encloses the group, so its own group must begin first.
    SendPendingClip();
    Send(&Server::BeginGroup);
    SendOther([&](Port& port) { port.BeginGroup(group); });
}

void RecordPort::PopGroup()
{
    Send(&Server::EndGroup);
}

void RecordPort::SendShape(const Shape& shape, const Brush* brush)
{
    const GlyphRun* run = shape.As<GlyphRun>();
    // `PlaceText` reads the first glyph, so an empty run goes out as a path.
    if (run && !run->Glyphs().empty())
        SendText(shape, brush);
    else
        SendPath(shape, brush);
}

void RecordPort::SendText(const Shape& shape, const Brush* brush)
{
    const GlyphRun& run = *shape.As<GlyphRun>();
    if (fOptions.common.keepGlyphRuns)
        return SendTextPiece(shape, brush, *run.GetFont(), {.glyphs = run.Glyphs()});

    // A clip must stay in one piece, since two clips leave only what they share.
    const Ref<Font> font = fOptions.fonts ? fOptions.fonts->Find(run.GetFont()->Name()) : nullptr;
    const auto pieces = font ? SplitIntoPieces(run, *font) : std::vector<TextPiece>();
    // Without a font that can set the run, or without pieces, the outlines are sent. A clip is
    // sent as text only when one piece of text holds all of it.
    if (pieces.empty() || (!brush && (pieces.size() > 1 || !pieces.front().isText)))
        return SendPath(shape, brush);
    for (const TextPiece& piece : pieces) {
        Shape part = shape;
        // The part keeps the run's own font and matrix, so its outline and native form remain
        // those of the original glyphs; only the record names the font found above.
        part.figure = MakeRef<GlyphRun>(run.GetFont(), run.FontMatrix(), piece.glyphs);
        if (piece.isText)
            SendTextPiece(part, brush, *font, piece);
        else
            SendPath(part, brush);
    }
}

void RecordPort::SendTextPiece(const Shape& shape, const Brush* brush, Font& font, const TextPiece& piece)
{
    // The record points to these objects, so they must live until `EndRecord` has returned.
    const auto fontObject = MakeVRN<RunFont>(&font);
    const auto encoding = MakeVRN<RunEncoding>();
    const std::string text = TextOf(piece.glyphs);
    ShapeRecord record(VRNRecordKind::kText, shape, brush);
    // A text item that is made of a font object takes that font's design values, and then ignores its spacing.
    const bool isSpaced = piece.charSpacing != 0 || piece.wordSpacing != 0;
    record.text = {.font = isSpaced ? nullptr : fontObject.get(),
                   .encoding = encoding.get(),
                   .fontName = font.Name(),
                   .charSpacing = piece.charSpacing,
                   .wordSpacing = piece.wordSpacing,
                   .bytes = text};
    PlaceText(record, *shape.As<GlyphRun>(), shape.matrix);
    Send(&Server::BeginRecord, record);
    Send(&Server::EndRecord, record);
}

void RecordPort::SendPath(const Shape& shape, const Brush* brush)
{
    const Ref<Path> path = shape.Outline();
    ShapeRecord record(VRNRecordKind::kPath, shape, brush);
    // The bounds are in default space even when the segments below stay in the path's own space
    // for the sake of a stretched pen.
    record.bounds = ToVRN(shape.matrix.Apply(path->Bounds()));
    Send(&Server::BeginRecord, record);
    SendSegments(*path, record.FigureMatrix());
    Send(&Server::EndRecord, record);
}

void RecordPort::SendSegments(const Path& path, const TDXMatrix& matrix)
{
    // `ClosePath` wants the point it returns to, so the last move is remembered, already mapped.
    VRNPoint start;
    path.ForEachSegment([&](Path::Verb verb, const TDXPoint* points) {
        const auto point = [&](size_t index) { return ToVRN(matrix.Apply(points[index])); };
        switch (verb) {
        case Path::Verb::kMove:
            start = point(0);
            return Send(&Server::MoveTo, start);
        case Path::Verb::kLine:
            return Send(&Server::LineTo, point(0));
        case Path::Verb::kCurve:
            return Send(&Server::CurveTo, point(0), point(1), point(2));
        case Path::Verb::kClose:
            return Send(&Server::ClosePath, start);
        }
    });
}

void RecordPort::SendImage(const Ref<Image>& image, const TDXMatrix& matrix, const Brush& brush,
                           std::function<void(Port&)> draw)
{
    // An image whose matrix has no inverse covers nothing.
    const auto toImage = matrix.Inverse();
    // The status is tested here too, which spares a stopped parse the conversion of the samples.
    if (!toImage || fStatus != kVRNSuccess)
        return;
    // A streaming server gets the image in its own format; any other gets device samples without
    // opacity.
    const Ref<Image> samples = fStreamingServer ? image : InDeviceSpace(image);
    const VRNNativeElement native{.draw = std::move(draw), .imageBrush = &brush};
    VRNDisplayRecord record{.flags = static_cast<uint32_t>(VRNRecordKind::kImage),
                            .bounds = ToVRN(matrix.Apply(image->Bounds().ToRect())),
                            .fillOverprint = brush.compositing.overprint,
                            .image = DescribeImage(*samples, *toImage),
                            .native = &native};
    // The record holds what `Get` returns, so this and `maskPaint` must outlive `EndRecord`.
    const ColorDescription color(*samples->Space());
    std::optional<PaintDescription> maskPaint;
    if (brush.paint) {
        record.flags |= VRNDisplayRecord::kClipOrMask | VRNDisplayRecord::kFill;
        record.fill = maskPaint.emplace(brush).Get();
    } else {
        record.image.color = color.Get();
    }

    // Judged by the given image and not by the converted samples: a 16-bit image is still nested
    // after its conversion, because the record no longer tells all about it.
    const bool nested = !IsPlain(*image);
    if (nested)
        Send(&Server::BeginNesting);
    Send(&Server::BeginRecord, record);
    SendSamples(samples);
    Send(&Server::EndRecord, record);
    if (nested)
        Send(&Server::EndNesting);
}

void RecordPort::SendSamples(const Ref<Image>& image)
{
    const auto stream = MakeVRN<ImageServerStream>(image);
    if (fStreamingServer) {
        // A streaming server is handed the stream itself in one call and gets no `ImageData`.
        if (fStatus == kVRNSuccess)
            fStatus = fStreamingServer->ImageStream(stream.get());
        return;
    }
    // A block size of 0 counts as 1, or the loop would never advance. For 10000 bytes in blocks of
    // 4096, the server gets 4096, 4096 and 1808.
    std::vector<uint8_t> block(std::min(std::max(fOptions.common.imageBlockSize, 1U), stream->GetLength()));
    while (fStatus == kVRNSuccess && stream->Tell() < stream->GetLength()) {
        auto count = std::min(static_cast<uint32_t>(block.size()), stream->GetLength() - stream->Tell());
        // A failed read sets the status, so `Send` withholds that block.
        fStatus = stream->Read(block.data(), count);
        Send(&Server::ImageData, count, block.data());
    }
}

// Carries what the record's fields do not describe. The server gets only a function that draws it
// into a port, and that function may refer to the caller's locals, so it holds only during these
// calls.
void RecordPort::SendOther(std::function<void(Port&)> draw)
{
    const VRNNativeElement native{.draw = std::move(draw)};
    const VRNDisplayRecord record{.flags = static_cast<uint32_t>(VRNRecordKind::kOther), .native = &native};
    Send(&Server::BeginRecord, record);
    Send(&Server::EndRecord, record);
}
