/*
 * Draws raster images plainly or as the replacement that an OPI 1.3 or OPI 2.0 record asks for.
 * Each writer opens an OpiRasterSource, works in a unit square that stands for the image, defines
 * the operator that takes the data, and then writes either the pixels or, where the image has
 * nothing for the current plate, a white box. A crop first narrows the unit square to the pixels
 * it needs, so box and pixels cover the same area. If the file cannot be opened, the writer
 * returns before any image data.
 */
#include "opiengine/OpiRasterWriter.h"

#include "opiengine/OpiCommentWriter.h"
#include "opiengine/OpiImageData.h"
#include "opiengine/OpiInking.h"
#include "opiengine/OpiProcSets.h"

namespace {

// Paints the unit square white with the operators from systemdict, so that a redefined setgray or
// fill cannot change the result. Where overprinting is known, its setting is kept on the stack and
// turned off, since overprinting white would not clear what lies beneath. The same test afterwards
// decides whether to restore it; if the two tests differed, the stack would be left uneven.
constexpr std::string_view kOpiKnockoutBox =
    "/currentoverprint where dup {exch pop}if /setoverprint where dup {exch pop}if and "
    "{currentoverprint false setoverprint} if\r"
    "1 systemdict /setgray get exec\rnewpath\r0 0 moveto\r0 1 lineto\r1 1 lineto\r1 0 lineto\r0 0 lineto\r"
    "systemdict /fill get exec\r"
    "/currentoverprint where dup {exch pop}if /setoverprint where dup {exch pop}if and {setoverprint} if\r";

// Has the same PostScript tokens as kOpiKnockoutBox, with different white space between them.
constexpr std::string_view kPlainKnockoutBox =
    "/currentoverprint where dup {exch pop} if\r/setoverprint where dup {exch pop} if\r"
    "and {currentoverprint false setoverprint} if\r"
    "1 systemdict /setgray get exec\rnewpath 0 0 moveto 0 1 lineto 1 1 lineto 1 0 lineto 0 0 lineto\r"
    "systemdict /fill get exec\r"
    "/currentoverprint where dup {exch pop} if\r/setoverprint where dup {exch pop}if and {setoverprint} if\r";

OpiSize PixelSize(const ImageInfo& info)
{
    return {static_cast<double>(info.width), static_cast<double>(info.height)};
}

OpiSize SizeInPoints(const ImageInfo& info)
{
    const auto points = [](uint32_t pixels, double resolution) {
        // 600 pixels at 300 per inch make 144 points. Without a positive resolution a pixel counts
        // as an inch, which also avoids a division by zero.
        return pixels * 72.0 / (resolution > 0 ? resolution : 1);
    };
    return {points(info.width, info.xResolution), points(info.height, info.yResolution)};
}

/// The pixels of which the crop shows any part.
OpiPixelRect PixelsOf(const OpiCrop& crop, const ImageInfo& info)
{
    // Converts the crop's units to pixels: with a crop size of 1000 for 500 pixels, 101 to 301
    // becomes 50.5 to 150.5, and so columns 50 up to but not including 151.
    const OpiRect rect = crop.rect.Scaled(info.width / crop.size.width, info.height / crop.size.height);
    const auto capped = [](double place, uint32_t size) { return std::min(SaturatingCast<uint32_t>(place), size); };
    OpiPixelRect pixels{capped(rect.left, info.width), capped(rect.top, info.height),
                        capped(std::ceil(rect.right), info.width), capped(std::ceil(rect.bottom), info.height)};
    // A crop that is empty or lies beyond the right or lower edge is capped to nothing, and the
    // whole image is taken instead.
    if (pixels.right <= pixels.left || pixels.bottom <= pixels.top)
        return OpiPixelRect::Whole(info);
    // Eight bitmap pixels share a byte, so the left edge moves back to a whole byte, from 13 to 8
    // for instance. The clip in WritePixelCrop hides the extra columns.
    if (info.colorType == ImageColorType::kBitmap)
        pixels.left -= pixels.left % 8;
    return pixels;
}

/// Clips to the crop and changes the unit square from the whole image to the pixels that are then needed.
OpiPixelRect WritePixelCrop(OpiWriter& out, const OpiCrop& crop, const ImageInfo& info)
{
    const OpiPixelRect pixels = PixelsOf(crop, info);
    const OpiSize size = PixelSize(info);
    // Must come before the shift, after which the unit square no longer stands for the whole
    // image.
    OpiWriteCropClip(out, crop);
    // Rows count down from the top but PostScript counts up, so the shift starts from the bottom
    // row: rows 20 to 60 of 100 give a shift of 0.4 and a scale of 0.4.
    OpiWriteShiftAndScale(out, {pixels.left / size.width, (size.height - pixels.bottom) / size.height},
                          {pixels.Columns() / size.width, pixels.Rows() / size.height});
    return pixels;
}

void WriteOverprint(OpiWriter& out, const ImageInfo& info, bool overprint)
{
    // The `where` test lets an interpreter without setoverprint skip the line, and the bool is
    // written as the PostScript word true or false.
    if (!out.Context().IsSeparating() && info.IsMonochrome())
        out.FormatCode("/setoverprint where {{pop {} setoverprint}} if\r", overprint);
}

void WriteProcSet(OpiWriter& out, OpiInking::ProcSet procSet)
{
    if (procSet == OpiInking::ProcSet::kNone)
        return;
    if (procSet == OpiInking::ProcSet::kPlate)
        OpiWritePlateSetup(out, out.Context().plate, out.Context().plateName.View());
    else
        OpiWriteCompositeSetup(out);
    // Gives later definitions such as /OPIimage a dictionary of their own instead of the procedure
    // set's.
    out.Code("20 dict begin\r");
}

/// Defines the image operator and opens the included image. A path from a PostScript file belongs to that image, one
/// from another file comes before it.
void BeginIncludedImage(OpiWriter& out, const OpiRasterSource& source, std::string_view definition)
{
    if (!source.IsPostScript())
        source.WriteClipPath(out);
    out.Code(definition);
    if (out.Options().writeOpi20Comments)
        OpiWriteIncludedImage(out, source.Info(), source.IsDownSampled());
    if (source.IsPostScript())
        source.WriteClipPath(out);
}

void WriteOpiPixels(OpiWriter& out, const OpiRasterSource& source, const std::optional<OpiCrop>& crop, bool knocksOut)
{
    const ImageInfo& info = source.Info();
    const OpiPixelRect pixels = crop ? WritePixelCrop(out, *crop, info) : OpiPixelRect::Whole(info);
    if (knocksOut)
        out.Code(kOpiKnockoutBox);
    else if (out.Options().writeReplacements)
        OpiWriteImageData(out, source, OpiChooseSelector(out.Context(), info), pixels, "OPIimage");
    OpiReportChunkProgress(out.Context());
}

void WriteCommentsAlone(OpiWriter& out, const OpiImageFileRecord& file, const Opi13Record& record)
{
    OpiWriteOpi13Head(out, file, record);
    if (out.Options().writeOpi20Comments) {
        out.Code("/OPIimage /image load def\r");
        out.Comment("%%BeginIncludedImage\r");
    }
}

void DefineOpi20Operator(OpiWriter& out, const ImageInfo& info, const Opi20Record& record)
{
    // A record that names no kind of inks counts as monochrome, so its bitmap is drawn with the
    // mask operator; a bitmap in several inks goes to `image`.
    const bool isOneInk = record.inksKind.value_or(OpiInksKind::kMonochrome) == OpiInksKind::kMonochrome;
    if (info.colorType == ImageColorType::kGray) {
        // For a gray image, an OPIimage that is already defined is kept.
        out.Code("/OPIimage where {pop}{/OPIimage /image load def} ifelse\r");
        out.FormatComment("%%ImageOverprint: {}\r", record.overprint);
    } else {
        const bool isMask = info.colorType == ImageColorType::kBitmap && isOneInk;
        out.FormatCode("/OPIimage {} def\r", isMask ? OpiMaskOperator("") : "/image load");
    }
}

} // namespace

void OpiWriteRaster(OpiWriter& out, const OpiImageFileRecord& file)
{
    OpiEngineContext& context = out.Context();
    OpiRasterSource source(context, file);
    if (!out.Run([&] { return source.Open(); }))
        return;
    const ImageInfo& info = source.Info();
    // Taken from the identified file, not from the delivered pixels, so that down-sampling leaves
    // the printed size alone.
    const OpiSize size = SizeInPoints(*file.imageInfo);
    OpiWritePlainHead(out, file, PixelSize(info), {0, 0, size.width, size.height}, false);
    out.FormatCode("{:.8f} {:.8f} scale\r", size.width, size.height);
    BeginIncludedImage(out, source, "/_image systemdict /image get def\r");

    const ChannelSelector selector = OpiChooseSelector(context, info);
    // The selector has already picked this plate's channel, so the data goes to the systemdict
    // operator saved as _image; a redefined `image` could separate it a second time.
    const bool isSeparated = info.colorType == ImageColorType::kCMYK && context.IsSeparating();
    if (!OpiImageHasPlate(info, selector))
        out.Code(kPlainKnockoutBox);
    else if (out.Options().writeReplacements)
        OpiWriteImageData(out, source, selector, OpiPixelRect::Whole(info), isSeparated ? "_image" : "image");
    OpiReportChunkProgress(context);
}

void OpiWriteOpi13Raster(OpiWriter& out, const OpiImageFileRecord& file, Opi13Record& record)
{
    OpiCompleteOpi13(record, PixelSize(*file.imageInfo));
    const OpiInking inking = OpiChooseInking(out.Context(), *file.imageInfo, record);
    // Decided from the identified file, so an image with nothing to write but its comments is not
    // opened at all.
    if (inking.outcome == OpiInking::Outcome::kNothing)
        return WriteCommentsAlone(out, file, record);

    OpiRasterSource source(out.Context(), file);
    if (!out.Run([&] { return source.Open(); }))
        return;
    // The record was completed with the identified file's pixel size. If 3000 columns are now
    // delivered as 1500, the head and the crop below must go by 1500, so this comes before both.
    OpiScaleOpi13(record, PixelSize(source.Info()));
    OpiWriteOpi13Head(out, file, record);
    if (!out.Options().writeReplacements)
        return;

    OpiWritePosition(out, record.position);
    WriteOverprint(out, source.Info(), record.overprint);
    WriteProcSet(out, inking.procSet);
    OpiWriteCropScale(out, record.Crop());
    BeginIncludedImage(out, source, fmt::format("/OPIimage {} def\r", inking.imageOperator));
    WriteOpiPixels(out, source, record.Crop(), inking.outcome == OpiInking::Outcome::kKnockout);
}

void OpiWriteOpi20Raster(OpiWriter& out, const OpiImageFileRecord& file, const Opi20Record& record)
{
    // Uses the identified file's description, because the source has none before Open.
    WriteOverprint(out, *file.imageInfo, record.overprint);
    OpiRasterSource source(out.Context(), file);
    if (!out.Run([&] { return source.Open(); }))
        return;
    const ImageInfo& info = source.Info();
    const std::optional<OpiCrop> crop = record.Crop();
    if (crop)
        OpiWriteCropScale(out, *crop);
    DefineOpi20Operator(out, info, record);
    OpiWriteIncludedImage(out, info, source.IsDownSampled());
    if (source.IsPostScript())
        source.WriteClipPath(out);
    WriteOpiPixels(out, source, crop, !OpiImageHasPlate(info, OpiChooseSelector(out.Context(), info)));
}
