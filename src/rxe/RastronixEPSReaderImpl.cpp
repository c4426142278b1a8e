/*
 * Opens an EPS file by scanning a bounded stretch of its PostScript for comments, deciding from
 * the inks whether it holds a composite image or plates, and noting where each image's data begin.
 * Pixel reads start from those offsets: binary rows come straight from the file, other encodings
 * through a decoder kept with the image data. What was found is kept in `fHeader` and
 * `fComposite`, which `Open` clears first, so one reader can serve several files in turn. The main
 * file is closed at the end of `Open`, and reads open it again.
 */
#include "rxe/RastronixEPSReaderImpl.h"

#include "rxe/StdioFileReader.h"
#include "rxe/filters/Ascii85Filter.h"
#include "rxe/filters/AsciiHexFilter.h"
#include "rxe/filters/BinaryFilter.h"
#include "rxe/filters/FilterBasedFileReader.h"
#include "rxe/header/DataStartSearch.h"
#include "rxe/header/HeaderComments.h"
#include "rxe/header/ImageDataComment.h"
#include "sdk/support/DOSEPSBinaryHeader.h"

#include <algorithm>

namespace RXE {
namespace {

/// How much of the main file, and of each plate, is scanned for comments.
constexpr size_t kHeaderTextSize = 0x1FFFF;

/// The path of a plate file beside the main file. A document must not be able to name a file anywhere else.
std::optional<std::string> PlatePath(const std::string& mainPath, const std::string& name)
{
    // Both slashes count on every platform, so a name with a backslash is refused even where a
    // file name may contain one.
    constexpr std::string_view kSeparators = "/\\";
    const bool isPlainName =
        !name.empty() && name != "." && name != ".." && name.find_first_of(kSeparators) == name.npos;
    if (mainPath.empty() || !isPlainName)
        return std::nullopt;
    const size_t separator = mainPath.find_last_of(kSeparators);
    // With the main file "art/job.eps", the name "job.C" gives "art/job.C". A main path without a
    // separator leaves the bare name.
    return separator == mainPath.npos ? name : mainPath.substr(0, separator + 1) + name;
}

// Leaves the file closed after a success, even one that was open before, so a later read must go
// through `EnsureReaderOpen` again.
bool CanBeOpened(const Ref<RXEFileReader>& file)
{
    if (!EnsureReaderOpen(file))
        return false;
    file->Close();
    return true;
}

} // namespace

RastronixEPSReaderImpl::RastronixEPSReaderImpl(bool ignoreGrayProfiles, Ref<RXEPathServices> pathServices)
    : fIgnoreGrayProfiles(ignoreGrayProfiles), fPathServices(std::move(pathServices))
{
}

// Opening

RXEResult RastronixEPSReaderImpl::Open(Ref<RXEFileReader> file, Ref<RXEFileReaderFactory> factory)
{
    // This comes before the new file is stored, because it closes and clears whatever `fMainFile`
    // holds.
    Reset();
    fMainFile = std::move(file);
    if (!EnsureReaderOpen(fMainFile))
        return kRXEIOError;
    fFileFactory = factory ? std::move(factory) : MakeRef<StdioFileReaderFactory>();
    const RXEResult result = ReadMainFile();
    fMainFile->Close();
    // Set last, so that pixel reads stay refused after a failure at any step, although `fHeader`
    // may be partly filled by then.
    fIsOpen = result == kRXENoError;
    return result;
}

void RastronixEPSReaderImpl::Reset()
{
    // Must run first: it walks the inks and the main file that the next lines discard.
    ClosePlates();
    fMainFile = {};
    fFileFactory = {};
    // Whether JPEG can be decoded is settled here, so a filter factory set after `Open` does not
    // change `canDecodeJPEG` until the next `Open`.
    fHeader = {.resources = {.clipPath = ClipPath(fPathServices)}, .canDecodeJPEG = static_cast<bool>(fFilterFactory)};
    fComposite = {};
    fIsOpen = fIsDOSBinary = fUsesCIEBased = fFoundComposite = false;
}

RXEResult RastronixEPSReaderImpl::ReadMainFile()
try {
    std::string start = ReadBytesAt(*fMainFile, 0, DOSEPSBinaryHeader::kSize);
    // Pads a short read with zero bytes, so that the parser gets a whole header's worth.
    start.resize(DOSEPSBinaryHeader::kSize);
    if (const auto binaryHeader = DOSEPSBinaryHeader::Parse(AsBytes(start))) {
        fIsDOSBinary = true;
        return ReadHeader(binaryHeader->postScript.offset);
    }
    return start.starts_with("%!PS") ? ReadHeader(0) : kRXENotEPSError;
} catch (const std::bad_alloc&) {
    // The handler covers `ReadHeader` and all that it calls, so running out of memory there
    // becomes a result instead of an exception.
    return kRXEOutOfMemoryError;
}

RXEResult RastronixEPSReaderImpl::ReadHeader(uint64_t postScriptStart)
{
    const std::string text = ReadBytesAt(*fMainFile, postScriptStart, kHeaderTextSize);
    if (const RXEResult error = ScanHeaderComments(fHeader, text))
        return error;

    const auto plates =
        std::count_if(fHeader.inks.begin(), fHeader.inks.end(), [](const Ink& ink) { return ink.HasPlate(); });
    // Without plates the inks are dropped, so that `GetInkCount` answers 0, which `CheckFiles`
    // takes as the sign of a composite image.
    if (plates == 0) {
        fHeader.inks = {};
        return LocateComposite(text, postScriptStart);
    }
    // Either every ink has a plate or the file is malformed: four inks with three plates give
    // `kRXEBadFormatError`.
    return std::cmp_equal(plates, GetInkCount()) ? LocatePlates(text, postScriptStart) : kRXEBadFormatError;
}

RXEResult RastronixEPSReaderImpl::LocateComposite(std::string_view text, uint64_t textOffset)
{
    if (const RXEResult error = ParseImageDataComment(fHeader, {fMainFile, textOffset, text}, false))
        return error;
    return LocateData(*fMainFile, textOffset, fComposite);
}

RXEResult RastronixEPSReaderImpl::LocatePlates(std::string_view text, uint64_t textOffset)
{
    const HeaderText mainText{fMainFile, textOffset, text};
    if (const RXEResult error = ReadFirstResources(fHeader, mainText))
        return error;
    // Noted before the calls below move the file's position: the search for a composite image
    // starts where `ReadFirstResources` stopped.
    const uint64_t compositeSearchStart = fMainFile->Tell();
    if (const RXEResult error = ReadFirstProfileComment(fHeader, mainText))
        return error;
    if (const RXEResult error = ReadPlateHeaders())
        return error;
    // A data start line between that position and the nearest plate is taken as the sign of a
    // composite image.
    fFoundComposite =
        HasDataStartBefore(*fMainFile, compositeSearchStart, fHeader.dataStart, fHeader.inks.SmallestPlateOffset());
    return LocatePlateData();
}

RXEResult RastronixEPSReaderImpl::ReadPlateHeaders()
{
    // The first plate is parsed without verification and the later ones with it, since all plates
    // share the single format in `fHeader`.
    bool verify = false;
    for (Ink& ink : fHeader.inks) {
        const Ref<RXEFileReader> file = OpenPlateFileReader(ink);
        if (!EnsureReaderOpen(file))
            return kRXEIOError;
        const std::string text = ReadBytesAt(*file, ink.location.offset, kHeaderTextSize);
        if (const RXEResult error = ParseImageDataComment(fHeader, {file, ink.location.offset, text}, verify))
            return error;
        verify = true;
    }
    return kRXENoError;
}

RXEResult RastronixEPSReaderImpl::LocatePlateData()
{
    for (Ink& ink : fHeader.inks) {
        const Ref<RXEFileReader> file = OpenPlateFileReader(ink);
        if (!EnsureReaderOpen(file))
            return kRXEIOError;
        if (const RXEResult error = LocateData(*file, ink.location.offset, ink.data))
            return error;
        // For a plate inside the main file this closes the main file itself; `EnsureReaderOpen`
        // above opens it again for the next ink.
        file->Close();
    }
    return kRXENoError;
}

RXEResult RastronixEPSReaderImpl::LocateData(RXEFileReader& file, uint64_t start, ImageData& data)
{
    const DataStart found = FindDataStart(file, start, fHeader.dataStart);
    // One plate is enough to set the flag, and only `Reset` clears it. An announced profile keeps
    // it unset.
    if (found.sawCIEBased && !fHeader.profile.IsAnnounced() && !IgnoresProfile())
        fUsesCIEBased = true;
    if (!found.dataOffset)
        return kRXEBadFormatError;
    // Counted from the start of the file, not of the plate: `OpenRaster` uses it without adding
    // `ink.location.offset`.
    data.offset = *found.dataOffset;
    return kRXENoError;
}

// Inks and their files

std::optional<std::string_view> RastronixEPSReaderImpl::GetInkName(uint32_t ink) const
{
    return ink < GetInkCount() ? std::optional<std::string_view>(fHeader.inks[ink].name) : std::nullopt;
}

std::optional<CMYK> RastronixEPSReaderImpl::GetInkCMYK(uint32_t ink) const
{
    return ink < GetInkCount() ? std::optional(fHeader.inks[ink].cmyk) : std::nullopt;
}

std::optional<std::string_view> RastronixEPSReaderImpl::GetPlateFileName(uint32_t ink) const
{
    // Converting the stored optional keeps "no file name" as none, and the view points into
    // `fHeader` rather than into a temporary copy.
    return ink < GetInkCount() ? std::optional<std::string_view>(fHeader.inks[ink].plateFileName) : std::nullopt;
}

std::optional<PlateLocation> RastronixEPSReaderImpl::GetPlateLocation(uint32_t ink) const
{
    return ink < GetInkCount() ? std::optional(fHeader.inks[ink].location) : std::nullopt;
}

bool RastronixEPSReaderImpl::HasGrayPlate() const
{
    // An empty optional never equals a value, so a file without inks answers false with no check
    // of the count.
    return GetMode() == ImageMode::kGrayPlates && GetInkName(0) == kBlackInk.name && GetInkCMYK(0) == kBlackInk.cmyk;
}

// Answers the main file for a plate at a nonzero offset, otherwise the ink's own reader, made on
// first use and kept until `ClosePlates`. It is null when the name is refused or the factory
// answers none; nothing is kept then, so the next call tries again. Callers pass the answer to
// `EnsureReaderOpen` before using it.
Ref<RXEFileReader> RastronixEPSReaderImpl::OpenPlateFileReader(Ink& ink)
{
    if (ink.location.offset != 0)
        return fMainFile;
    if (!ink.plateFile)
        if (const auto path = PlatePath(fMainFile->GetName(), ink.plateFileName.value_or("")))
            ink.plateFile = fFileFactory->Create(*path);
    return ink.plateFile;
}

void RastronixEPSReaderImpl::ClosePlates()
{
    for (Ink& ink : fHeader.inks) {
        // Dropping the decoder gives up its place in the data, so the next read of this plate
        // decodes from the start.
        ink.data.decoded = {};
        // The profile may still hold on to the reader of the plate that it was found in.
        if (const Ref<RXEFileReader> file = std::exchange(ink.plateFile, {}))
            file->Close();
    }
    fComposite.decoded = {};
    // Only closed, not released: later reads reopen this same reader, and its name is needed to
    // find plate files.
    if (fMainFile)
        fMainFile->Close();
}

bool RastronixEPSReaderImpl::CheckFiles()
{
    if (!fIsOpen)
        return false;
    if (GetInkCount() == 0)
        return CanBeOpened(fMainFile);
    return std::all_of(fHeader.inks.begin(), fHeader.inks.end(),
                       [this](Ink& ink) { return CanBeOpened(OpenPlateFileReader(ink)); });
}

// Pixels

Ref<RXEFilter> RastronixEPSReaderImpl::NewJPEGSource()
{
    if (!fIsOpen || !IsJPEG(GetEncoding()))
        return {};
    // Only the base-85 text is undone here. Each call makes a new filter at the start of the data,
    // separate from the decoder in `fComposite`.
    return MakeRef<Ascii85Filter>(fMainFile, fComposite.offset);
}

Ref<RXEFilter> RastronixEPSReaderImpl::NewImageDataFilter(const Ref<RXEFileReader>& file, uint64_t offset) const
{
    switch (GetEncoding()) {
    case Encoding::kBinary:
        return MakeRef<BinaryFilter>(file, offset);
    case Encoding::kHexadecimal:
        return MakeRef<AsciiHexFilter>(file, offset);
    case Encoding::kBase85:
        return MakeRef<Ascii85Filter>(file, offset);
    default:
        // The JPEG encodings end up here and are decoded in two layers: base-85 text first, then
        // the factory's decoder on top of it.
        return fFilterFactory ? fFilterFactory->Create(MakeRef<Ascii85Filter>(file, offset)) : Ref<RXEFilter>();
    }
}

std::optional<StoredRaster> RastronixEPSReaderImpl::OpenRaster(const Ref<RXEFileReader>& file, ImageData& data) const
{
    // Needed even when a decoder is already there, since the decoder was built on this file.
    if (!EnsureReaderOpen(file))
        return std::nullopt;
    // Binary rows can be sought in the file itself.
    if (GetEncoding() == Encoding::kBinary)
        return StoredRaster{.source = file, .offset = data.offset, .columns = GetSize().columns};
    // A decoder is kept between calls, so reading an image in strips from the top down need not
    // start over for each strip.
    if (!EnsureReaderOpen(data.decoded))
        data.decoded = MakeRef<FilterBasedFileReader>(NewImageDataFilter(file, data.offset));
    if (!data.decoded->IsOpen())
        return std::nullopt;
    // No offset is given, because the decoded bytes begin with the first pixel.
    return StoredRaster{.source = data.decoded, .columns = GetSize().columns};
}

bool RastronixEPSReaderImpl::CanRead(const PixelArea& area, const PixelBuffer& buffer) const
{
    // In an image 100 columns wide, an area at x = 90 may be 10 wide but not 11.
    return fIsOpen && buffer.start && RangeFits(area.x, area.width, GetSize().columns) &&
           RangeFits(area.y, area.height, GetSize().rows);
}

bool RastronixEPSReaderImpl::ReadPlate(uint32_t ink, const PixelArea& area, PixelBuffer buffer, bool invert)
{
    // A composite image has no inks, so every index is refused for it.
    if (ink >= GetInkCount() || !CanRead(area, buffer))
        return false;
    if (buffer.stride < 0)
        buffer.stride = 1;
    const auto raster = OpenRaster(OpenPlateFileReader(fHeader.inks[ink]), fHeader.inks[ink].data);
    return raster && raster->ReadPlate(area, buffer, invert);
}

bool RastronixEPSReaderImpl::ReadPixels(const PixelArea& area, PixelBuffer buffer)
{
    if (!CanRead(area, buffer))
        return false;
    // Settled before the plates are read: `ReadPlate` takes a negative stride as 1, which would
    // make the inks overwrite each other. Six plates get a stride of 6.
    if (buffer.stride < 0)
        buffer.stride = static_cast<int32_t>(IsPlateMode() ? GetInkCount() : fHeader.ColorChannels());
    return IsPlateMode() ? ReadSeparatedPixels(area, buffer) : ReadCompositePixels(area, buffer);
}

bool RastronixEPSReaderImpl::ReadSeparatedPixels(const PixelArea& area, PixelBuffer buffer)
{
    // With five inks and a stride of 4, the last ink of one pixel would land on the first ink of
    // the next.
    if (std::cmp_less(buffer.stride, GetInkCount()))
        return false;
    // `buffer` is a copy, so its start can move on by one byte per ink: ink 2 fills channel 2 of
    // every pixel.
    for (uint32_t ink = 0; ink < GetInkCount(); ++ink, ++buffer.start) {
        // A plate is stored as a gray image, in which 0 is full ink.
        const bool staysGray = ink == 0 && HasGrayPlate();
        if (!ReadPlate(ink, area, buffer, !staysGray))
            return false;
    }
    return true;
}

bool RastronixEPSReaderImpl::ReadCompositePixels(const PixelArea& area, PixelBuffer buffer)
{
    // A block size of 1 means that a pixel's channels lie side by side. Any other is read as one
    // whole line per channel within each row. Extra channels count towards the length of a row
    // even where they are not delivered.
    const ChannelLayout layout{.colorChannels = fHeader.ColorChannels(),
                               .extraChannels = fHeader.format.extraChannels,
                               .isPixelInterleaved = fHeader.format.blockSize == 1};
    const auto raster = OpenRaster(fMainFile, fComposite);
    return raster && raster->ReadComposite(area, buffer, layout);
}

} // namespace RXE
