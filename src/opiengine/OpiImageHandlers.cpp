/*
 * Acts on the comments by which a page refers to an image, and puts that image in place of its
 * proxy. A handler reads the reference from the window, reports it as corrupt if it cannot, and
 * returns without error when its convention is switched off. The reference then goes to
 * OpiAddReference, whose placed record leads to the file. The OPI handlers write from the parsed
 * record together with that file, while the others go through FindReplacement and write from the
 * file alone. References hold views into the window or the record, which must stay unchanged while
 * they are used.
 */
#include "opiengine/OpiCommentText.h"
#include "opiengine/OpiErrors.h"
#include "opiengine/OpiFileNames.h"
#include "opiengine/OpiHandlers.h"
#include "opiengine/OpiReferences.h"
#include "opiengine/OpiReplacement.h"

namespace {

using Text = std::string_view;

constexpr size_t kNowhere = OpiWindow::kNowhere;

/// The window from the position to the end of the last line that begins before the scan limit.
Text ScannedLines(const OpiWindow& window)
{
    // Starting one character before the limit completes a line that crosses it. If that character
    // ends a line, the text stops there, and a line that begins at the limit is left out. The
    // limit must be at least 1.
    const size_t end = window.PlaceOf(OpiNextLine(window.Held().substr(window.ScanLimit() - 1)));
    return window.Held().substr(window.Position(), end - window.Position());
}

/// An OPI reference goes by the name without its proxy ending, which also says that the picture is a proxy.
OpiReference OpiImageReference(const OpiEngineContext& context, OpiReferenceType type, const OpiPath& fileName,
                               const std::optional<OpiPath>& alternateName, bool hasPicture)
{
    // The name is a view into `fileName`, which must outlive the reference. The ending is cut from
    // the view, so the record keeps the full name.
    OpiReference reference{type, fileName.View()};
    const bool namesProxy = OpiStripProxySuffix(context.options.proxySuffixes, reference.name);
    if (alternateName)
        reference.alternateName = alternateName->View();
    // Without a picture the flags keep their default, even if the name has a proxy ending.
    if (hasPicture)
        reference.proxyFlags = namesProxy ? kOpiKnownProxy : kOpiPossibleProxy;
    return reference;
}

bool OpiProxyFollows(const OpiWindow& window)
{
    constexpr Text kSignsOfPicture[] = {"%%BeginBinary", "%%BeginData", "%%BoundingBox", "QX_ImMatrix"};
    // Signs count only up to the end of this object, so that those of a later image are not taken
    // for its own. With no end in the window, a picture is assumed.
    const size_t end = window.Find("%%EndObject");
    const auto isInBlock = [&](Text sign) { return window.Held().substr(0, end).find(sign) != kNowhere; };
    return end == kNowhere || std::any_of(std::begin(kSignsOfPicture), std::end(kSignsOfPicture), isInBlock);
}

/// Plate information from a bounding box of the stream itself; null without memory.
OpiOwned<OpiPlateInfo> OpiMakeBoundsInfo(const OpiEngineContext& context, const std::optional<OpiBox>& bounds)
{
    // Unknown bounds give an empty box marked as not valid, so null can only mean a lack of
    // memory.
    return OpiNew<OpiPlateInfo>(context.fileProcs,
                                OpiPlateInfo{.valid = bounds.has_value(), .bounds = bounds.value_or(OpiBox())});
}

/// For the conventions other than OPI, a file that the host has found is replaced whatever it decided. One that it has
/// not found, but wants replaced, is taken for an EPS of that name and those bounds. `file` stays null otherwise.
OpiCode FindReplacement(OpiEngineContext& context, const OpiReference& reference, Text nameAsWritten,
                        const std::optional<OpiBox>& bounds, const OpiImageFileRecord*& file)
{
    OpiOwned<OpiPlacedImageRecord> placed;
    // A null record without an error means that there is nothing to replace; `file` stays null and
    // the caller returns the code.
    if (const OpiCode code = OpiAddReference(context, reference, placed); code || !placed)
        return code;
    OpiImageFileRecord& record = *placed->file;
    if (record.resolvedPath.Empty()) {
        if (!placed->replace)
            return kOpiNoError;
        // The path gets the name as written, which may still have the proxy ending that was cut
        // from the reference.
        record.resolvedPath.Assign(nameAsWritten);
        record.plateInfo = OpiMakeBoundsInfo(context, bounds);
        if (!record.plateInfo)
            return OpiReportNoMemory(context);
    }
    // The pointer is used after `placed` is gone, so the file record must not be owned by the
    // placed one.
    file = &record;
    return kOpiNoError;
}

OpiCode ReplaceByName(OpiEngineContext& context, const OpiReference& reference, Text nameAsWritten,
                      const std::optional<OpiBox>& bounds)
{
    const OpiImageFileRecord* file = nullptr;
    const OpiCode code = FindReplacement(context, reference, nameAsWritten, bounds, file);
    // A null `file` can go with kOpiNoError, which leaves the proxy in place.
    return file ? OpiWriteReplacement(context, *file) : code;
}

std::optional<OpiBox> BoundsAhead(const OpiWindow& window)
{
    // The finer box is searched for first and wins even if it stands after the plain one.
    for (const Text keyword : {"%%HiResBoundingBox", "%%BoundingBox"}) {
        if (const size_t place = window.Find(keyword); place != kNowhere)
            return OpiParseBox(window.Held().substr(place));
    }
    return std::nullopt;
}

/// The line from the next occurrence of `text` on; empty when there is none.
Text LineFrom(const OpiWindow& window, Text text)
{
    // A missing text gives kNowhere, which is cut to the window's size so that `substr` yields an
    // empty view instead of throwing.
    return OpiLine(window.Held().substr(std::min(window.Find(text), window.Held().size())));
}

enum class PSImageVersion { kUnusable, kFirst, kSecond };

PSImageVersion FindPSImageVersion(const OpiWindow& window)
{
    const Text number = OpiRestOfLine(LineFrom(window, "/PSImageVersion"));
    if (!OpiStartsWithDigit(number))
        return PSImageVersion::kUnusable;
    // The minor digit counts only after a major digit of 0 or 1. So "1.0" is unusable and "1.1" is
    // the first version, while "1.2", a bare "1" and "2.0" are all the second.
    const char minor = number[0] <= '1' && number.size() > 2 ? number[2] : ' ';
    return minor == '0' ? PSImageVersion::kUnusable : minor == '1' ? PSImageVersion::kFirst : PSImageVersion::kSecond;
}

constexpr Text kPSImageNameKey = "/HRFileNameType";

/// The name lies between the line's first "(" and its second-last "!".
Text PSImageName(Text line)
{
    const size_t open = line.find('(');
    if (open == kNowhere)
        return {};
    Text name = line.substr(open + 1);
    // From "a!b.tif!1!x) def" the first pass leaves "a!b.tif!1" and the second "a!b.tif", so a
    // mark within the name survives. With fewer than two marks the name comes out empty, which the
    // handler reports as corrupt.
    for (int32_t field = 0; field < 2; ++field) {
        const size_t mark = name.rfind('!');
        name = name.substr(0, mark == kNowhere ? 0 : mark);
    }
    return name;
}

uint32_t PSImageProxyFlags(const OpiWindow& window, PSImageVersion version)
{
    constexpr Text kProofKey = "proofData=";
    const size_t proof = window.Find(kProofKey);
    // The proof entry counts only before the name key. An absent entry has the largest possible
    // place, so it fails the same test.
    if (version != PSImageVersion::kSecond || proof >= window.Find(kPSImageNameKey))
        return kOpiNoProxy;
    return OpiEqualNoCase(window.Held().substr(proof + kProofKey.size(), 4), "None") ? kOpiNoProxy : kOpiKnownProxy;
}

/// Writes the start of a PSImage document, which the replacement needs as much as the proxy does.
OpiCode WritePSImagePreamble(OpiEngineContext& context, PSImageVersion version)
{
    const OpiWindow& window = context.window;
    // The second version stops just before the key, the first after the whole line of the name.
    // That line is known to be in the window, because the handler has already taken the name from
    // it.
    const size_t end = version == PSImageVersion::kSecond
                           ? window.Find("/SupportsPSImage?")
                           : window.PlaceOf(OpiNextLine(window.Held().substr(window.Find(kPSImageNameKey))));
    if (end == kNowhere)
        return OpiReportCorrupt(context);
    // The preamble is written directly below, so the start of further output moves behind it;
    // otherwise the same text would still count as waiting.
    context.scan.outputStart = end;
    return OpiWriteText(context, window.Rest().substr(0, end - window.Position()));
}

bool CompFileProxyFollows(const OpiWindow& window)
{
    // Only a "mark" before the end of the binary block rules out a proxy. If either text is
    // absent, a proxy is assumed.
    const size_t end = window.Find("%%EndBinary\rend");
    return end == kNowhere || window.Find("mark") > end;
}

/// The name ends the line, before a double quote; nothing when the line is not of that form.
std::optional<Text> HeliosName(Text line)
{
    // A line `%%HeliosRefID:{7}ab.tif"` gives the name after the brace, and other lines give it
    // after their first double quote; both yield "ab.tif". A missing opening brace makes the
    // search for the closing one fail too.
    const size_t opening = line.starts_with("%%HeliosRefID:") ? line.find('}', line.find('{')) : line.find('"');
    if (opening == kNowhere)
        return std::nullopt;
    Text name = line.substr(opening + 1);
    if (!name.ends_with('"'))
        return std::nullopt;
    name.remove_suffix(1);
    return name.size() >= 2 && name.size() < OpiPath::kMaxLength ? std::optional(name) : std::nullopt;
}

} // namespace

OpiCode OpiHandleOpi13(OpiEngineContext& context)
{
    Opi13Record record;
    // Parsing comes before the option is looked at, so a malformed comment is reported even when
    // OPI 1.3 images are not replaced.
    if (!OpiParseOpi13(record, ScannedLines(context.window)))
        return OpiReportCorrupt(context);
    if (!context.options.replaceOpi13)
        return kOpiNoError;
    const OpiReference reference = OpiImageReference(context, OpiReferenceType::kOpi13, record.fileName, record.imageId,
                                                     OpiProxyFollows(context.window));
    OpiOwned<OpiPlacedImageRecord> placed;
    // kOpiKeepProxy is an answer rather than a failure here: the proxy stays and the run goes on.
    if (const OpiCode code = OpiAddReference(context, reference, placed); code || !OpiIsToBeReplaced(placed.get()))
        return code == kOpiKeepProxy ? kOpiNoError : code;
    const OpiImageFileRecord& file = *placed->file;
    // The record was read from the comment and is written out again, so it must now name the file
    // that was chosen.
    record.fileName = context.options.useResolvedPaths ? file.resolvedPath : file.name;
    // Only a masked image overrides the transparency that the comment gave.
    if (file.imageInfo && file.imageInfo->masked)
        record.transparent = file.imageInfo->stencil;
    return OpiWriteOpi13Replacement(context, file, record);
}

OpiCode OpiHandleOpi20(OpiEngineContext& context)
{
    const Text lines = ScannedLines(context.window);
    Opi20Record record;
    // The last argument is true only when the lines reach the very end of the input, so that no
    // more text can follow them.
    if (!OpiParseOpi20(record, lines, context.scan.inputEnded && lines.size() == context.window.Rest().size()))
        return OpiReportCorrupt(context);
    if (!context.options.replaceOpi20)
        return kOpiNoError;
    // An included quality that is absent counts as 0, which means that no picture comes with the
    // comment.
    OpiReference reference = OpiImageReference(context, OpiReferenceType::kOpi20, *record.fileName, record.mainImage,
                                               record.includedQuality.value_or(0) != 0);
    if (record.includedDimensions) {
        reference.includedWidth = record.includedDimensions->width;
        reference.includedHeight = record.includedDimensions->height;
    }
    OpiOwned<OpiPlacedImageRecord> placed;
    if (const OpiCode code = OpiAddReference(context, reference, placed); code || !OpiIsToBeReplaced(placed.get()))
        return code;
    return OpiWriteOpi20Replacement(context, *placed->file, record);
}

OpiCode OpiHandlePSImage(OpiEngineContext& context)
{
    if (!context.options.replacePSImage)
        return kOpiNoError;
    const PSImageVersion version = FindPSImageVersion(context.window);
    const Text name = PSImageName(LineFrom(context.window, kPSImageNameKey));
    if (version == PSImageVersion::kUnusable || name.empty() || name.size() > OpiPath::kMaxLength)
        return OpiReportCorrupt(context);
    const OpiReference reference{
        .type = OpiReferenceType::kPSImage, .name = name, .proxyFlags = PSImageProxyFlags(context.window, version)};
    const OpiImageFileRecord* file = nullptr;
    // The test is on `file`, not on the code, because a proxy that is to stay gives no error
    // either.
    if (const OpiCode code = FindReplacement(context, reference, name, context.bounds, file); !file)
        return code;
    // The preamble has to be out before the replacement, which is drawn in the state that it sets
    // up.
    if (const OpiCode code = WritePSImagePreamble(context, version))
        return code;
    // The dropped proxy would have closed what the preamble opens.
    if (context.options.stripProxies)
        context.scan.epilogue = version == PSImageVersion::kFirst ? "end restore\r" : "end grestore\r";
    return OpiWriteReplacement(context, *file);
}

OpiCode OpiHandleCompFile(OpiEngineContext& context)
{
    const OpiWindow& window = context.window;
    const std::optional<Text> name = OpiBoundedValue(window.Rest(), OpiPath::kMaxLength);
    const Text nextLine = OpiNextLine(window.Rest());
    const bool hasId = nextLine.starts_with("%%CompFileID:") || nextLine.starts_with("%CompFileID:");
    const std::optional<Text> id = hasId ? OpiBoundedValue(nextLine, OpiPath::kMaxLength) : std::nullopt;
    // A missing ID line is accepted, but one that is there and cannot be read makes the whole
    // reference corrupt.
    if (!name || name->empty() || (hasId && !id))
        return OpiReportCorrupt(context);
    if (!context.options.replaceCompFiles)
        return kOpiNoError;
    OpiReference reference{OpiReferenceType::kCompFile, *name, id,
                           CompFileProxyFollows(window) ? kOpiKnownProxy : kOpiNoProxy};
    // Only the reference loses the ending; the full name is passed on separately, to serve as the
    // path if the host found no file.
    OpiStripProxySuffix(context.options.proxySuffixes, reference.name);
    return ReplaceByName(context, reference, *name, BoundsAhead(window));
}

OpiCode OpiHandleHelios(OpiEngineContext& context)
{
    const OpiWindow& window = context.window;
    const std::optional<Text> name = HeliosName(OpiLine(window.Rest()));
    if (!name)
        return OpiReportCorrupt(context);
    if (!context.options.replaceHelios)
        return kOpiNoError;
    // A preview counts only before the first "%%EOF". A missing preview has the largest place and
    // fails the comparison, while a missing "%%EOF" lets any preview count.
    const bool hasPreview = window.Find("%%BeginObject: HeliosPreview") < window.Find("%%EOF");
    const OpiReference reference{
        .type = OpiReferenceType::kHelios, .name = *name, .proxyFlags = hasPreview ? kOpiKnownProxy : kOpiNoProxy};
    return ReplaceByName(context, reference, *name, context.bounds);
}
