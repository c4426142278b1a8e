/*
 * Reads an EPS file whose channels may lie in separate plates, each a gray EPS image of its own.
 * `Open` first scans the leading comments and opens the plates they name, from sibling files or at
 * offsets in the same file. If there are plates, the image is described from them and rows are
 * gathered from the plates a selector asks for; otherwise the file's own image answers. The plates
 * form a linked list with the latest first, and its head stands for all of them in geometry and
 * clipping path.
 */
#include "opiengine/readers/EpsDcsReader.h"

#include "opiengine/OpiCommentText.h"
#include "opiengine/OpiFileNames.h"
#include "opiengine/readers/EpsImage.h"
#include "opiengine/readers/RowRoutines.h"

#include <bit>

namespace {

/// Each plate keeps a stream and a buffer, and costs the file only one line.
constexpr uint32_t kMaxPlates = 256;

struct ProcessPlate {
    ChannelSelector selector;
    std::string_view name;
    std::string_view keyword;
};

// The order is that of the components in a CMYK row, since `ReadProcessPlates` uses the index as
// the component's place.
constexpr ProcessPlate kProcessPlates[] = {{ChannelSelector::kCyan, "Cyan", "%%CyanPlate: "},
                                           {ChannelSelector::kMagenta, "Magenta", "%%MagentaPlate: "},
                                           {ChannelSelector::kYellow, "Yellow", "%%YellowPlate: "},
                                           {ChannelSelector::kBlack, "Black", "%%BlackPlate: "}};

struct Plate {
    Plate(const OpiReaderFileProcs& procs, std::string_view plateName) : name(plateName), image(procs) {}

    OpiName name;
    // Declared before `image`, which only borrows the stream, so that the image is destroyed
    // first.
    OpiOwnedStream stream;
    EpsImage image;
    /// The plate opened before this one.
    OpiOwned<Plate> next;
};

class EpsDcsReader : public ImageReader {
public:
    static constexpr ImageReaderTag kTag = ImageReaderTag::kEpsDcs;
    static constexpr std::string_view kName = "EPS/DCS/DCS2";
    static constexpr bool kIsPostScript = true;

    // The image gets the base's copy `fProcs`, not the argument, because `EpsImage` keeps a
    // reference to it.
    explicit EpsDcsReader(const OpiReaderFileProcs& procs) : ImageReader(kTag, procs), fImage(fProcs) {}

    ImageReaderCode Open(OpiStream stream, const char* path, uint32_t flags)
    {
        fPath.Assign(path ? path : "");
        fFlags = flags;
        if (const ImageReaderCode code = OpenPlates(stream))
            return code;
        if (fPlates)
            return DescribePlates();
        if (const ImageReaderCode code = fImage.Open(stream, 0, flags))
            return code;
        fInfo = NewImageInfo(fProcs);
        if (!fInfo)
            return kImageReaderNoMemory;
        fImage.Describe(*fInfo);
        return kImageReaderNoError;
    }

    ImageReaderCode ReadRow(const RowRequest& request)
    {
        if (!fPlates)
            return fImage.ReadRow(request);
        if (request.selector == ChannelSelector::kCMYK)
            return ReadProcessPlates(request);
        Plate* plate = SelectedPlate(request.selector);
        return plate ? ReadPlate(*plate, request, request.dest) : kImageReaderNotAvailable;
    }

    ImageReaderCode GetClipPath(uint8_t** text, uint64_t* length)
    {
        // This must be the image whose `Describe` set `hasClipPath`, which with plates is the head
        // of the list.
        return (fPlates ? fPlates->image : fImage).GetClipPath(text, length);
    }

private:
    // The first plate comment settles the kind, and comments of the other kind are then passed
    // over. A file with both would otherwise name a plate twice, which `OpenPlate` refuses.
    enum class DcsKind { kNone, kVersion1, kVersion2 };

    ImageReaderCode OpenPlates(OpiStream stream)
    {
        BufferedFileReader file;
        EpsLineReader lines(file);
        ImageReaderCode code = file.Create(fProcs, stream, kEpsReadBufferSize);
        code = code ? code : lines.Start(0);
        // Right after `Start` this is where the PostScript begins, past any DOS header; `Next`
        // moves it on.
        const uint64_t postScriptOffset = lines.LineOffset();
        // A comment is acted on once the line after it shows that it does not go on.
        std::string comment;
        char lineEnd = 0;
        while (code == kImageReaderNoError) {
            code = lines.Next();
            if (code || !lines.IsHeaderLine())
                break;
            const std::string_view line = lines.Line();
            // The second byte of a carriage return and line feed ends the same line.
            const char endBefore = std::exchange(lineEnd, line.back());
            // Left in, the lone `\n` would push out the held comment, and a `%%+` after it would
            // have nothing to join. Clearing `lineEnd` lets the second `\r` of `\r\n\r\n` count as
            // an empty line.
            if (OpiIsLineEnd(endBefore) && line.size() == 1 && OpiIsLineEnd(line[0]) && line[0] != endBefore) {
                lineEnd = 0;
                continue;
            }
            if (line.starts_with("%%+") && !comment.empty()) {
                comment = OpiJoinContinuations(comment + '\n' + std::string(line));
                continue;
            }
            code = OpenPlateOfComment(file, std::exchange(comment, OpiLine(line)), postScriptOffset);
        }
        // The last comment is still held here, as no further comment line came to push it out.
        return code ? code : OpenPlateOfComment(file, comment, postScriptOffset);
    }

    ImageReaderCode OpenPlateOfComment(BufferedFileReader& file, std::string_view comment, uint64_t postScriptOffset)
    {
        return comment.starts_with("%%PlateFile: ") ? OpenVersion2Plate(file, comment, postScriptOffset)
                                                    : OpenVersion1Plate(comment);
    }

    ImageReaderCode OpenVersion1Plate(std::string_view line)
    {
        for (const ProcessPlate& plate : kProcessPlates) {
            if (fKind != DcsKind::kVersion2 && OpiTakePrefix(line, plate.keyword)) {
                fKind = DcsKind::kVersion1;
                return OpenPlate(plate.name, OpiSiblingPath(fPath.View(), OpiSkipBlanks(line)), 0);
            }
        }
        return kImageReaderNoError;
    }

    // After the name comes `Local` with a sibling file's name, or `#` with an offset into this
    // file, which is then opened again as a stream of the plate's own. Another location opens
    // nothing and is no error, but an unreadable name or offset refuses the file.
    ImageReaderCode OpenVersion2Plate(BufferedFileReader& file, std::string_view line, uint64_t postScriptOffset)
    {
        if (fKind == DcsKind::kVersion1)
            return kImageReaderNoError;
        fKind = DcsKind::kVersion2;
        OpiName name;
        const std::optional<std::string_view> rest = OpiParsePlateFileName(line, name);
        if (!rest)
            return kImageReaderNotThisFormat;
        std::string_view location = OpiNextToken(*rest);
        if (OpiTakePrefixNoCase(location, "Local"))
            return OpenPlate(name.View(), OpiSiblingPath(fPath.View(), OpiDecodeValue(location, OpiPath::kMaxLength)),
                             0);
        if (!OpiTakePrefix(location, "#"))
            return kImageReaderNoError;
        const int64_t offset = OpiParseLong(location).value_or(-1);
        return offset < 0 ? kImageReaderNotThisFormat
                          : OpenPlate(name.View(), fPath, PlateStart(file, offset, postScriptOffset));
    }

    /// An offset counts from the start of the PostScript, but some producers of DOS files count from the start of the
    /// file: where the plate's PostScript does not begin at the one place, it may at the other.
    static uint64_t PlateStart(BufferedFileReader& file, uint64_t offset, uint64_t postScriptOffset)
    {
        const auto beginsPostScript = [&](uint64_t place) {
            EpsLineReader lines(file);
            return lines.Start(place) == kImageReaderNoError;
        };
        // With the PostScript at 30 and an offset of 1000, 1030 is tried first, and 1000 only if
        // no `%!PS` begins there. If neither fits, 1030 is returned and opening the plate fails.
        // An offset of 0 is not tried from the file's start, because `Start(0)` would follow the
        // DOS header to the main PostScript.
        const uint64_t fromPostScript = postScriptOffset + offset;
        const bool fromFile =
            postScriptOffset > 0 && offset > 0 && !beginsPostScript(fromPostScript) && beginsPostScript(offset);
        return fromFile ? offset : fromPostScript;
    }

    // The plate joins the list only after all checks, so a failure leaves list and count
    // unchanged. Refusing a name already present, in any case, keeps names unique for `FindPlate`
    // and for the count in `DescribePlates`.
    ImageReaderCode OpenPlate(std::string_view name, const std::optional<OpiPath>& path, uint64_t offset)
    {
        if (!path || FindPlate(name) || fPlateCount == kMaxPlates)
            return kImageReaderNotThisFormat;
        auto plate = OpiNew<Plate>(fProcs, fProcs, name);
        if (!plate)
            return kImageReaderNoMemory;
        // Without one of its plates the file is no whole image, but it can still print as PostScript.
        if (OpiOpenStream(fProcs, path->CStr(), plate->stream))
            return kImageReaderNotThisFormat;
        if (const ImageReaderCode code = plate->image.Open(plate->stream.get(), offset, fFlags))
            return code;
        // Comparing with the head is enough, since each earlier plate was compared with the one
        // before it. A gray image has one byte a pixel, which the size of `fPlateRow` relies on.
        if (plate->image.ColorType() != ImageColorType::kGray ||
            (fPlates && !plate->image.HasGeometryOf(fPlates->image)))
            return kImageReaderNotThisFormat;
        plate->next = std::move(fPlates);
        fPlates = std::move(plate);
        ++fPlateCount;
        return kImageReaderNoError;
    }

    ImageReaderCode DescribePlates()
    {
        uint32_t inks = 0;
        for (const Plate* plate = fPlates.get(); plate; plate = plate->next.get())
            inks |= ProcessInkNamed(plate->name.View());
        // Names are unique, so each ink bit stands for one plate and the rest are spot channels:
        // Cyan, Black and one spot plate give inks 1 | 8 = 9, two bits, and 3 - 2 = 1 extra
        // channel.
        fInfo = NewImageInfo(fProcs, fPlateCount - std::popcount(inks));
        if (!fInfo)
            return kImageReaderNoMemory;
        // This writes the values of a single gray plate, so the CMYK values must be set after it.
        fPlates->image.Describe(*fInfo);
        fInfo->colorType = ImageColorType::kCMYK;
        fInfo->processInks = inks;
        fInfo->processChannelCount = std::popcount(inks);
        auto extra = fInfo->ExtraChannels().begin();
        for (const Plate* plate = fPlates.get(); plate; plate = plate->next.get()) {
            if (!ProcessInkNamed(plate->name.View()))
                extra++->name = plate->name;
        }
        return fPlateRow.Allocate(fProcs, fInfo->width) ? kImageReaderNoError : kImageReaderNoMemory;
    }

    Plate* FindPlate(std::string_view name) const
    {
        Plate* plate = fPlates.get();
        while (plate && !OpiEqualNoCase(plate->name.View(), name))
            plate = plate->next.get();
        return plate;
    }

    Plate* SelectedPlate(ChannelSelector selector) const
    {
        for (const ProcessPlate& process : kProcessPlates) {
            if (process.selector == selector)
                return FindPlate(process.name);
        }
        const char* name = ExtraChannelName(selector);
        return name ? FindPlate(name) : nullptr;
    }

    static ImageReaderCode ReadPlate(Plate& plate, const RowRequest& request, uint8_t* dest)
    {
        return plate.image.ReadRow({ChannelSelector::kBlack, request.row, false, request.inkPolarity, dest});
    }

    ImageReaderCode ReadProcessPlates(const RowRequest& request)
    {
        const size_t count = std::size(kProcessPlates);
        for (size_t i = 0; i < count; ++i) {
            Plate* plate = FindPlate(kProcessPlates[i].name);
            // A missing plate means no ink, which is 0 as an ink amount and 255 as brightness.
            if (!plate)
                std::fill(fPlateRow.begin(), fPlateRow.end(), request.inkPolarity ? 0 : 255);
            else if (const ImageReaderCode code = ReadPlate(*plate, request, fPlateRow.data()))
                return code;
            // At a width of 100, magenta (`i` = 1) goes to bytes 100 to 199 of a planar row, or to
            // bytes 1, 5, 9 and so on of an interleaved one. `ReadPlate` has already applied the
            // polarity, so nothing is inverted here.
            CopyStrided(request.dest + i * (request.interleave ? 1 : fPlateRow.size()), request.interleave ? count : 1,
                        fPlateRow.data(), 1, fPlateRow.size(), false);
        }
        return kImageReaderNoError;
    }

    OpiPath fPath;
    uint32_t fFlags = 0;
    DcsKind fKind = DcsKind::kNone;
    /// The file's own image, which is read only when it has no plates.
    EpsImage fImage;
    OpiOwned<Plate> fPlates;
    uint32_t fPlateCount = 0;
    OpiArray<uint8_t> fPlateRow;
};

} // namespace

const ImageReaderProcs* OpiGetEpsDcsReaderProcs()
{
    return &ImageReaderTable<EpsDcsReader>::kProcs;
}
