/*
 * Formats the comments that go in front of a replacement and hands them to the `OpiWriter`, whose
 * options decide which convention is written. The three head functions share the helpers for
 * names, geometry and crop, and differ in where the values come from: an OPI 1.3 record, an OPI
 * 2.0 record, or the size and box of a file. When both conventions are wanted, the OPI 1.3
 * comments come first and the OPI 2.0 block opens after them. The objects, OPI blocks and included
 * images opened here are not closed here.
 */
#include "opiengine/OpiCommentWriter.h"

#include "opiengine/OpiCommentText.h"

namespace {

constexpr std::string_view kBeginObject = "%%BeginObject: image\r";

// Adding a half rounds a positive value to the nearest integer once the cast drops the fraction:
// 611.6 becomes 612.1 and then 612. A value beyond the integer range is clamped to it.
int32_t Rounded(double value)
{
    return SaturatingCast<int32_t>(value + 0.5);
}

std::string NameLiteral(const OpiName& name)
{
    return OpiEncodePSString(name.View(), sizeof name);
}

// Answers "3.0" when replacements are written at full resolution, and "1.0" when they are not
// written or the image was sampled down.
std::string_view Quality(const OpiWriter& out, bool isDownSampled)
{
    return out.Options().writeReplacements && !isDownSampled ? "3.0" : "1.0";
}

void WriteOpi13Names(OpiWriter& out, const OpiPath& fileName, const OpiPath* imageId)
{
    // A resolved path may hold a line end, after which the rest of it would be executed.
    out.FormatComment("%QDZImageFileName: {}\r", OpiLine(fileName.View()));
    if (imageId)
        out.FormatComment("%QDZImageID: {}\r", imageId->View());
}

// The dimensions and the crop are written as integers; `fixedCrop`, when given, repeats the crop
// with its fraction, to six significant digits.
void WriteOpi13Geometry(OpiWriter& out, OpiSize size, const OpiRect& crop, const std::optional<OpiRect>& fixedCrop,
                        const OpiPosition& position)
{
    out.FormatComment("%QDZImageDimensions: {} {}\r%QDZImageCropRect: {} {} {} {}\r", Rounded(size.width),
                      Rounded(size.height), Rounded(crop.left), Rounded(crop.top), Rounded(crop.right),
                      Rounded(crop.bottom));
    if (fixedCrop) {
        out.FormatComment("%QDZImageCropFixed: {:g} {:g} {:g} {:g}\r", fixedCrop->left, fixedCrop->top,
                          fixedCrop->right, fixedCrop->bottom);
    }
    // The corners go from the lower left clockwise to the lower right, and `OpiWritePlainHead`
    // fills them in the same order.
    const auto& [lowerLeft, upperLeft, upperRight, lowerRight] = position;
    out.FormatComment("%QDZImagePosition: {:g} {:g} {:g} {:g} {:g} {:g} {:g} {:g}\r", lowerLeft.x, lowerLeft.y,
                      upperLeft.x, upperLeft.y, upperRight.x, upperRight.y, lowerRight.x, lowerRight.y);
}

// `record.cropRect` must be set, as it is read without a check; `imageId` may be absent, and its
// line is then left out.
void OpiWriteOpi13Comments(OpiWriter& out, const Opi13Record& record)
{
    WriteOpi13Names(out, record.fileName, record.imageId ? &*record.imageId : nullptr);
    WriteOpi13Geometry(out, record.dimensions, *record.cropRect, record.fixedCrop, record.position);
    const Opi13Record::Color& color = record.color;
    out.FormatComment("%QDZImageColorType: {}\r%QDZImageColor: {:g} {:g} {:g} {:g} {}\r", record.colorType.View(),
                      color.cyan, color.magenta, color.yellow, color.black, NameLiteral(color.name));
    out.FormatComment("%QDZImageTint: {:g}\r%QDZImageOverprint: {}\r%QDZImageTransparency: {}\r", record.tint,
                      record.overprint, record.transparent);
    out.Comment(kBeginObject);
}

// Opens the OPI 2.0 block, so it has to come before the other comments of that convention. The
// path is written as a string literal, in which a line end turns into an octal escape and cannot
// break the comment.
void WriteOpi20Names(OpiWriter& out, const OpiImageFileRecord& file, bool byResolvedPath)
{
    out.FormatComment("%%BeginOPI: 2.0\r%%ImageFileName: {}\r",
                      OpiPathToPSString(byResolvedPath ? file.resolvedPath : file.name));
    if (file.alternateValid)
        out.FormatComment("%%MainImage: {}\r", file.alternateName.View());
}

void WriteOpi20CropAndOverprint(OpiWriter& out, const std::optional<OpiCrop>& crop, bool overprint)
{
    if (crop) {
        out.FormatComment("%%ImageDimensions: {:g} {:g}\r%%ImageCropRect: {:g} {:g} {:g} {:g}\r", crop->size.width,
                          crop->size.height, crop->rect.left, crop->rect.top, crop->rect.right, crop->rect.bottom);
    }
    out.FormatComment("%%ImageOverprint: {}\r", overprint);
}

std::string InksOf(const OpiImageFileRecord& file, const Opi13Record& record)
{
    // This test comes first, so a file without image information counts as full color whatever the
    // color kind of the record is. For a monochrome image the tint has eight decimals: 0.5 is
    // written as "0.50000000".
    if (!file.imageInfo || !file.imageInfo->IsMonochrome())
        return "full_color";
    if (record.colorKind == OpiColorKind::kSeparation)
        return fmt::format("registration 1 (Black) {:.8f}", record.tint);
    return fmt::format("monochrome 1 {} {:.8f}", NameLiteral(record.color.name), record.tint);
}

void WriteMonochromeInks(OpiWriter& out, std::span<const Opi20Record::Ink> inks)
{
    constexpr size_t kLineLength = 80;
    std::string line = fmt::format("%%ImageInks: monochrome {} ", inks.size());
    for (const Opi20Record::Ink& ink : inks) {
        // The length is checked before an ink is added, so an ink is not split between lines, but
        // a line may pass 80 bytes by the last ink on it. `exchange` hands over the full line and
        // starts the next with the continuation mark.
        if (line.size() > kLineLength)
            out.Comment(std::exchange(line, "%%+ ") + '\r');
        line += fmt::format("{} {:g} ", NameLiteral(ink.name), ink.value);
    }
    // Written without a line end, which `OpiWriteOpi20Head` adds.
    out.Comment(line);
}

} // namespace

void OpiWriteOpi13Head(OpiWriter& out, const OpiImageFileRecord& file, const Opi13Record& record)
{
    if (out.Options().writeOpi13Comments)
        OpiWriteOpi13Comments(out, record);
    if (out.Options().writeOpi20Comments) {
        WriteOpi20Names(out, file, out.Options().useResolvedPaths);
        WriteOpi20CropAndOverprint(out, record.Crop(), record.overprint);
        out.FormatComment("%%ImageInks: {}\r", InksOf(file, record));
    }
}

void OpiWriteOpi20Head(OpiWriter& out, const OpiImageFileRecord& file, const Opi20Record& record)
{
    if (!out.Options().writeOpi20Comments)
        return;
    // The name is the one from the file record, even when the options ask for resolved paths.
    WriteOpi20Names(out, file, false);
    WriteOpi20CropAndOverprint(out, record.Crop(), record.overprint);
    // `inkCount` must not exceed the 12 entries of `inks`, since `first` does not check it.
    if (record.inksKind == OpiInksKind::kMonochrome)
        WriteMonochromeInks(out, std::span(record.inks).first(record.inkCount));
    else if (record.inksKind == OpiInksKind::kFullColor)
        out.Comment("%%ImageInks: full_color \r");
    else if (record.inksKind == OpiInksKind::kRegistration)
        out.Comment("%%ImageInks: registration");
    // Ends the line of monochrome or registration inks. After full color, which brings its own
    // line end, or without inks, it leaves an empty line.
    out.Comment("\r");
}

void OpiWritePlainHead(OpiWriter& out, const OpiImageFileRecord& file, OpiSize size, const OpiBox& box,
                       bool withFixedCrop)
{
    if (out.Options().writeOpi13Comments) {
        const OpiRect whole = OpiRect::Whole(size);
        WriteOpi13Names(out, file.name, file.alternateValid ? &file.alternateName : nullptr);
        // The image is uncropped, so its crop is the whole size, and its corners are those of the
        // box: 0 0 200 100 gives the position 0 0 0 100 200 100 200 0.
        WriteOpi13Geometry(out, size, whole, withFixedCrop ? std::optional(whole) : std::nullopt,
                           {{box.llx, box.lly}, {box.llx, box.ury}, {box.urx, box.ury}, {box.urx, box.lly}});
        out.Comment(kBeginObject);
    }
    // Just the names are written for OPI 2.0, with no crop, overprint or inks. Unlike the OPI 1.3
    // name above, this one follows the option for resolved paths.
    if (out.Options().writeOpi20Comments)
        WriteOpi20Names(out, file, out.Options().useResolvedPaths);
}

void OpiWriteIncludedImage(OpiWriter& out)
{
    // PostScript has no pixel dimensions to give and counts as not sampled down, so its quality
    // depends on `writeReplacements` alone.
    out.FormatComment("%%BeginIncludedImage\r%%IncludedImageQuality: {}\r", Quality(out, false));
}

void OpiWriteIncludedImage(OpiWriter& out, const ImageInfo& info, bool isDownSampled)
{
    out.FormatComment("%%BeginIncludedImage\r%%IncludedImageDimensions: {} {}\r%%IncludedImageQuality: {}\r",
                      info.width, info.height, Quality(out, isDownSampled));
}
