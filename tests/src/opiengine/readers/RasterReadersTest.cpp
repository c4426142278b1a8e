/*
 * Drives each raster reader through its table of procedures and compares every row it gives with a
 * row computed from the same SampleTIFF description. The helpers write that description as Scitex
 * and native files, while SampleTIFF writes the TIFF ones; others patch single bytes to spoil a
 * file. An OpenImage opens on construction, reads through Row or ReadAll and closes on
 * destruction. The readers allocate through kFileProcs, which counts live blocks, and the fixture
 * requires the count to be zero after each test, failed reads included.
 */
#include "opiengine/glue/DefaultImageReader.h"
#include "opiengine/glue/OpiImageReaderList.h"
#include "opiengine/readers/NativeFormatReader.h"
#include "opiengine/readers/ScitexCTReader.h"
#include "opiengine/readers/TiffReader.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/HostTest.h"
#include "tests/support/SampleTIFF.h"

#include <fmt/format.h>

namespace {

using namespace std::string_literals;
using Bytes = std::vector<uint8_t>;
using Options = std::vector<std::string>;
using enum ChannelSelector;

// 64 MiB. A reader has to reject absurd sizes in a header before it allocates for them, and a
// larger request fails the test.
constexpr size_t kLargestFairBlock = 64 << 20;
// Global because the procedures below are plain functions without a context to carry it.
int gLiveBlocks = 0;

IXoStream* StreamOf(OpiStream stream)
{
    return static_cast<IXoStream*>(stream);
}

constexpr OpiReaderFileProcs kFileProcs{
    .getStreamSize = [](OpiStream stream) { return static_cast<uint32_t>(StreamOf(stream)->Length()); },
    .seekStream = [](OpiStream stream, uint32_t offset) { StreamOf(stream)->Seek(offset); },
    .readStream = [](OpiStream stream, void* buffer, uint32_t count, uint32_t* got) -> OpiCode {
        *got = static_cast<uint32_t>(StreamOf(stream)->XferByte(buffer, count));
        // Reports success even at the end of the stream. A short read shows in `*got` alone, so a
        // reader that ignores it would miss a cut file.
        return kOpiNoError;
    },
    .alloc = [](size_t size) -> void* {
        EXPECT_LE(size, kLargestFairBlock);
        ++gLiveBlocks;
        return std::malloc(size);
    },
    .free =
        [](void* block) {
            // Counts every call, a null block included, so a reader must free exactly the blocks
            // it was given to keep the balance.
            --gLiveBlocks;
            std::free(block);
        }};

/// A file opened through a reader's procedures.
struct OpenImage {
    // Asks for the info even if opening failed, but keeps the code of the opening. Check `code`
    // before using `info`, which may still be null then.
    OpenImage(const ImageReaderProcs* reader, std::string file)
        : procs(reader), stream(StreamUtil::CreateMemoryStreamRead(std::move(file)))
    {
        code = procs->open(&kFileProcs, &instance, stream.get(), "", 0);
        ImageInfo* copy = nullptr;
        procs->getInfo(instance, &copy);
        info = {copy, {kFileProcs.free}};
    }
    // Closes after a failed opening too. The members go after this body has run, so the stream is
    // still there while the reader closes, and the info must not depend on the instance.
    ~OpenImage() { procs->close(instance); }

    /// The row; empty after a failure, which is left in `code`.
    Bytes Row(ChannelSelector selector, uint32_t y, bool interleave = false, bool ink = false)
    {
        // The buffer has room for all components of the selector, one channel's bytes for each. In
        // a bitmap the unused bits of the last byte are cleared, as their content is not promised:
        // 101 pixels leave 3 such bits, so the mask is 0xF8.
        Bytes row(ComponentCount(selector) * info->ChannelBytes(info->width));
        code = procs->readRows(instance, selector, y, interleave, ink, row.data());
        if (info->colorType == ImageColorType::kBitmap)
            row.back() &= 0xFF << (-info->width % 8);
        return code ? Bytes() : row;
    }

    // Gray images and bitmaps have one channel, which is read as kBlack.
    ChannelSelector Everything() const
    {
        return info->colorType == ImageColorType::kRGB    ? kRGB
               : info->colorType == ImageColorType::kCMYK ? kCMYK
                                                          : kBlack;
    }

    /// The first code that opening or reading gives.
    ImageReaderCode ReadAll()
    {
        // Testing `code` first matters: after a failed opening the info may be null, and the loop
        // must not touch it.
        for (uint32_t y = 0; !code && y < info->height; ++y)
            Row(Everything(), y);
        return code;
    }

    const ImageReaderProcs* procs;
    InterfacePtr<IXoStream> stream;
    void* instance = nullptr;
    // The result of opening, then of the latest Row; each read overwrites it.
    ImageReaderCode code;
    // A block of its own, returned through kFileProcs.free so that the count of live blocks comes
    // out even.
    ImageInfoPtr info;
};

/// The row that the protocol promises for the image.
Bytes ExpectedRow(const SampleTIFF& image, ChannelSelector selector, uint32_t y, bool interleave, bool ink)
{
    // Computes the row from the description alone, without any reader. Padding bits of a bitmap
    // stay zero, which matches what Row clears.
    const uint32_t count = ComponentCount(selector);
    const bool storesInk = image.photometric == SampleTIFF::kInks || image.photometric == SampleTIFF::kWhiteIsZero;
    // Values turn over if the caller wants ink and the file stores light, or the reverse. A sample
    // of 10 in a kBlackIsZero image is 245 as ink. RGB is never turned, whatever `ink` says.
    const uint8_t flip = selector != kRGB && ink != storesInk ? 0xFF : 0;
    const bool isBitmap = image.bits == 1 && count == 1;
    Bytes row(isBitmap ? (image.width + 7) / 8 : image.width * count);
    for (uint32_t x = 0; x < image.width; ++x) {
        for (uint32_t channel = 0; channel < count; ++channel) {
            // The shift binds tighter than the `&`, so pixel 10 of a bitmap sets bit 0x20 of byte
            // 1. In RGB of 101 pixels, green of pixel 5 goes to 5 * 3 + 1 = 16 interleaved and to
            // 101 + 5 = 106 in planes.
            const uint8_t value = image.Byte(x, y, channel) ^ flip;
            if (isBitmap)
                row[x / 8] |= value & 0x80 >> x % 8;
            else
                row[interleave ? x * count + channel : channel * image.width + x] = value;
        }
    }
    return row;
}

void ExpectSameRows(const ImageReaderProcs* reader, const std::string& file, const SampleTIFF& expected)
{
    // Bit 0 of the form is interleave and bit 1 is ink, which gives the four combinations. Each
    // opens the file anew, because the default reader holds on to the arrangement of its first
    // row.
    for (const int form : {0, 1, 2, 3}) {
        const bool interleave = form & 1;
        const bool ink = form & 2;
        OpenImage image(reader, file);
        ASSERT_EQ(image.code, kImageReaderNoError);
        ASSERT_EQ(image.info->height, expected.height);
        EXPECT_DOUBLE_EQ(image.info->yResolution, expected.resolution);
        // Down the image, then back up in leaps.
        for (uint32_t step = 0; step < expected.height + 4; ++step) {
            // After the last row come rows 57, 38, 19 and 0, so a reader that decodes in sequence
            // has to go back and skip correctly. The image needs more than 57 rows for this.
            const uint32_t y = step < expected.height ? step : (expected.height + 3 - step) * 19;
            ASSERT_EQ(image.Row(image.Everything(), y, interleave, ink),
                      ExpectedRow(expected, image.Everything(), y, interleave, ink))
                << "row " << y << ", interleave " << interleave << ", ink " << ink;
        }
    }
}

// Writes the low `size` bytes of the value, highest first. The loop has already lowered `size`
// when the shift uses it: 300 in 2 bytes shifts by 8, then 0, and gives 01 2C. At most 8 bytes
// make sense.
std::string BigEndian(uint64_t value, int size)
{
    std::string bytes;
    while (size-- > 0)
        bytes += static_cast<char>(value >> 8 * size);
    return bytes;
}

/// One channel of a row as Scitex CT and the image editor store it: 255 is white, but a set bit is ink.
std::string StoredLine(const SampleTIFF& image, uint32_t y, uint32_t channel)
{
    // Asking ExpectedRow for ink gives set bits for black whichever way the description stores
    // them.
    if (image.bits == 1) {
        const Bytes bits = ExpectedRow(image, kBlack, y, false, true);
        return {bits.begin(), bits.end()};
    }
    std::string line;
    for (uint32_t x = 0; x < image.width; ++x)
        line += static_cast<char>(image.Sample(x, y, channel) ^ (image.photometric == SampleTIFF::kInks ? 0xFF : 0));
    return line;
}

std::string ScitexFile(const SampleTIFF& image)
{
    // At 254 pixels to the inch a pixel is exactly 0.1 mm, so the sizes survive being written with
    // seven decimals.
    const double millimetres = 25.4 / image.resolution;
    std::string file(2048, '\0');
    file.replace(80, 2, "CT");
    // No field is terminated, so each runs into the digits of the next.
    const std::string block = BigEndian(image.channels, 2) + BigEndian(image.channels == 1 ? 8 : 15, 2) +
                              fmt::format("{:+014.7f}{:014.7f}{:012}{:012}", image.height * millimetres,
                                          image.width * millimetres, image.height, image.width);
    file.replace(1024, block.size(), block);
    for (uint32_t line = 0; line < image.height * image.channels; ++line)
        file += StoredLine(image, line / image.channels, line % image.channels) + std::string(image.width % 2, '?');
    return file;
}

/// A legal but wasteful packing, whose length differs from row to row and exceeds the row's by far.
std::string Pack(const std::string& line, uint32_t seed)
{
    // 0x80 does nothing in PackBits, and a zero announces one literal byte. A line of 101 bytes
    // thus takes 202 bytes plus 0, 60, 120, 180 or 240 more, so a reader cannot take the packed
    // length to be bounded by the row's.
    std::string packed(seed % 5 * 60, '\x80');
    for (const char byte : line)
        packed += "\0"s + byte;
    return packed;
}

std::string NativeFile(const SampleTIFF& image, uint16_t mode, bool packed)
{
    std::string palette;
    // The palette is stored in planes: 256 reds, then 256 greens, then 256 blues. A solid
    // one-pixel lookup yields each entry's colour.
    for (uint32_t entry = 0; image.photometric == SampleTIFF::kPalette && entry < 768; ++entry)
        palette += static_cast<char>(
            SampleTIFF{.photometric = image.photometric, .solid = {entry % 256}}.Byte(0, 0, entry / 256));
    // The upper four bytes hold the resolution as a 16.16 fixed number, so 300 becomes 01 2C 00
    // 00, and the lower four are zero.
    const std::string resolution = BigEndian(static_cast<uint64_t>(image.resolution * 65536) << 32, 8);
    // The first resource is there to be stepped over: its name and its 3 bytes of data are each
    // padded to an even length, and a reader that forgets this misses the resolution in the second
    // one.
    const std::string resources = "8BIM" + BigEndian(1000, 2) + "\2ab\0"s + BigEndian(3, 4) + "xyz\0"s + "8BIM" +
                                  BigEndian(1005, 2) + "\0\0"s + BigEndian(16, 4) + resolution + resolution;
    std::string lengths, lines;
    // Rows come plane by plane, all of channel 0 before channel 1, and the lengths of all packed
    // rows stand together before the first row.
    for (uint32_t index = 0; index < image.height * image.channels; ++index) {
        const std::string line = StoredLine(image, index % image.height, index / image.height);
        lines += packed ? Pack(line, index) : line;
        lengths += packed ? BigEndian(Pack(line, index).size(), 2) : "";
    }
    // Without a palette the mode is at byte 24, the palette size at 26, the resources at 34 to 79
    // and the row lengths from 88. The cuts and patches below rely on these offsets, so a change
    // here moves them all.
    return "8BRX" + BigEndian(1, 2) + BigEndian(image.channels, 8) + BigEndian(image.height, 4) +
           BigEndian(image.width, 4) + BigEndian(image.bits, 2) + BigEndian(mode, 2) + BigEndian(palette.size(), 4) +
           palette + BigEndian(resources.size(), 4) + resources + BigEndian(2, 4) + "??" + BigEndian(packed, 2) +
           lengths + lines;
}

std::string Patched(std::string file, size_t offset, const std::string& bytes)
{
    // Replaces as many bytes as it brings, so the file keeps its length and the offsets within it
    // stay valid.
    return file.replace(offset, bytes.size(), bytes);
}

/// Overwrites part of the entry of a big-endian TIFF file for a field of that tag and type.
std::string PatchedEntry(const std::string& file, uint16_t tag, uint16_t type, size_t offset, const std::string& bytes)
{
    // The zeros are the upper half of the entry's count, so the count must be below 65536.
    // Searching from the end finds the directory before chance matches in the pixel data. Within
    // the entry, the type is at offset 2, the count at 4 and the value at 8. The entry must exist.
    return Patched(file, file.rfind(BigEndian(tag, 2) + BigEndian(type, 2) + "\0\0"s) + offset, bytes);
}

/// A big-endian TIFF file whose strips' byte counts are hidden under a tag that nobody reads.
std::string WithoutByteCounts(const std::string& file)
{
    constexpr uint16_t kStripByteCounts = 279;
    // The counts may be stored as 32-bit or 16-bit numbers, so both types are tried. Just the tag
    // changes; the entry itself stays in the directory.
    for (const uint16_t type : {4, 3}) {
        const size_t entry = file.rfind(BigEndian(kStripByteCounts, 2) + BigEndian(type, 2) + "\0\0"s);
        if (entry != std::string::npos)
            return Patched(file, entry, BigEndian(65000, 2));
    }
    ADD_FAILURE() << "no strip byte counts";
    return file;
}

const SampleTIFF kBitmap{SampleTIFF::kWhiteIsZero, 1, 1};
const SampleTIFF kGray{SampleTIFF::kBlackIsZero, 1};
const SampleTIFF kIndexed{SampleTIFF::kPalette, 1};
const SampleTIFF kColor{SampleTIFF::kRGB, 3};
const SampleTIFF kProcess{SampleTIFF::kInks, 4};

class RasterReaders : public HostTest {
protected:
    // Resets the count while checking it, so that a leak in one test does not fail the next.
    void TearDown() override { EXPECT_EQ(std::exchange(gLiveBlocks, 0), 0); }
};

TEST_F(RasterReaders, BothTiffReadersGiveTheRowsThatTiffcpWrote)
{
    const SampleTIFF images[] = {kBitmap,
                                 {SampleTIFF::kBlackIsZero, 1, 1},
                                 {SampleTIFF::kWhiteIsZero, 1, 4},
                                 kGray,
                                 {SampleTIFF::kPalette, 1, 2},
                                 kIndexed,
                                 kColor,
                                 kProcess};
    // The options vary byte order, compression, rows per strip and plane layout; 1000 rows put the
    // whole image in one strip. The last three are left out for samples of fewer than 8 bits.
    const Options encodings[] = {{"-B", "-r", "5"},
                                 {"-L", "-c", "lzw", "-r", "1000"},
                                 {"-B", "-c", "packbits", "-r", "7"},
                                 {"-L", "-p", "separate"},
                                 {"-B", "-c", "lzw:2", "-r", "16"},
                                 {"-B", "-c", "lzw:2", "-r", "16", "-p", "separate"}};
    for (const SampleTIFF& image : images) {
        for (const Options& options : std::span(encodings).first(image.bits == 8 ? 6 : 3)) {
            SCOPED_TRACE(
                fmt::format("photometric {}, {} bits, {}", +image.photometric, image.bits, fmt::join(options, " ")));
            const std::string file = image.Bytes(options);
            ExpectSameRows(OpiGetTiffReaderProcs(), file, image);
            ExpectSameRows(&kDefaultImageReaderProcs, file, image);
        }
    }
}

TEST_F(RasterReaders, ScitexAndNativeFilesGiveTheirRows)
{
    for (SampleTIFF image : {kGray, kProcess}) {
        image.resolution = 254;
        ExpectSameRows(OpiGetScitexCTReaderProcs(), ScitexFile(image), image);
    }
    // The images are in the order of the native mode numbers, from 0 for the bitmap to 4 for CMYK.
    // The number rises in the second call of the loop, so raw and packed files share one mode.
    uint16_t mode = 0;
    for (const SampleTIFF& image : {kBitmap, kGray, kIndexed, kColor, kProcess}) {
        SCOPED_TRACE(mode);
        ExpectSameRows(OpiGetNativeFormatReaderProcs(), NativeFile(image, mode, false), image);
        ExpectSameRows(OpiGetNativeFormatReaderProcs(), NativeFile(image, mode++, true), image);
    }
}

TEST_F(RasterReaders, EachProcessInkCanBeReadAloneAndNothingElse)
{
    const std::pair<const ImageReaderProcs*, std::string> files[] = {
        {OpiGetTiffReaderProcs(), kProcess.Bytes()},
        {&kDefaultImageReaderProcs, kProcess.Bytes()},
        {OpiGetScitexCTReaderProcs(), ScitexFile(kProcess)},
        {OpiGetNativeFormatReaderProcs(), NativeFile(kProcess, 4, true)}};
    for (const auto& [reader, file] : files) {
        OpenImage image(reader, file);
        EXPECT_EQ(image.info->processInks, kAllProcessInks);
        EXPECT_EQ(image.info->processChannelCount, 4);
        Bytes planes;
        // Four inks read one at a time and joined must equal the CMYK row in planes.
        for (const ChannelSelector ink : {kCyan, kMagenta, kYellow, kBlack}) {
            const Bytes plane = image.Row(ink, 9, true, true);
            planes.insert(planes.end(), plane.begin(), plane.end());
        }
        EXPECT_EQ(planes, ExpectedRow(kProcess, kCMYK, 9, false, true));
        // None of these is in the file: RGB of a CMYK image, the reserved selector, an ink it does
        // not name and row 67, one past the last.
        for (const auto& [selector, y] :
             {std::pair(kRGB, 0u), {kReserved, 0}, {SelectExtraChannel("Gold"), 0}, {kCMYK, 67}}) {
            image.Row(selector, y);
            EXPECT_EQ(image.code, kImageReaderNotAvailable);
        }
    }
}

TEST_F(RasterReaders, TiffInksAreFoundByName)
{
    // The black ink is the second channel and spelled in capitals, so it has to be found by name,
    // not by place. The other two become extra channels, and CMYK is refused as three inks are
    // missing.
    const SampleTIFF inks{.photometric = SampleTIFF::kInks, .channels = 3, .inkNames = "Gold\0BLACK\0Varnish\0"s};
    OpenImage image(OpiGetTiffReaderProcs(), inks.Bytes());
    ASSERT_EQ(image.code, kImageReaderNoError);
    EXPECT_EQ(image.info->processInks, kBlackInk);
    ASSERT_EQ(image.info->extraChannelCount, 2);
    const char* varnish = image.info->ExtraChannels()[1].name.CStr();
    EXPECT_STREQ(varnish, "Varnish");
    EXPECT_EQ(image.Row(kBlack, 3, false, true).at(20), inks.Byte(20, 3, 1));
    EXPECT_EQ(image.Row(SelectExtraChannel(varnish), 3, false, true).at(20), inks.Byte(20, 3, 2));
    image.Row(kCMYK, 3);
    EXPECT_EQ(image.code, kImageReaderNotAvailable);
}

TEST_F(RasterReaders, TheDefaultReaderReducesDeepSamplesAndKeepsItsFirstArrangement)
{
    const SampleTIFF deep{SampleTIFF::kBlackIsZero, 1, 16};
    ExpectSameRows(&kDefaultImageReaderProcs, deep.Bytes(), deep);

    OpenImage image(&kDefaultImageReaderProcs, kColor.Bytes());
    image.Row(kRGB, 0, true);
    // Asks for planes, yet expects the interleaved layout that the first call chose.
    EXPECT_EQ(image.Row(kRGB, 1, false), ExpectedRow(kColor, kRGB, 1, true, false));
    EXPECT_FALSE(image.info->hasAlpha);

    // Colour 9 under an alpha of 0 must come out white in all 303 bytes, 101 pixels of 3 channels.
    OpenImage clear(&kDefaultImageReaderProcs, SampleTIFF{.channels = 4, .alpha = true, .solid = {9, 9, 9, 0}}.Bytes());
    EXPECT_TRUE(clear.info->hasAlpha);
    EXPECT_THAT(clear.Row(kRGB, 0), testing::AllOf(testing::SizeIs(303), testing::Each(255)));
}

TEST_F(RasterReaders, TheTiffReaderTakesIndexedColourAnAlphaChannelAndCentimetres)
{
    // tiffcp does not copy the Indexed field, so that file stays as the TIFF library wrote it.
    const SampleTIFF indexed{.photometric = SampleTIFF::kRGB, .channels = 1, .indexed = true};
    ExpectSameRows(OpiGetTiffReaderProcs(), indexed.Bytes(), indexed);
    const SampleTIFF withAlpha{.channels = 4, .alpha = true};
    for (const Options& options : {Options{}, Options{"-B", "-c", "lzw", "-r", "7"}, Options{"-L", "-p", "separate"}})
        ExpectSameRows(OpiGetTiffReaderProcs(), withAlpha.Bytes(options), withAlpha);

    // 100 pixels to the centimetre are 254 to the inch, the unit the info uses.
    OpenImage image(OpiGetTiffReaderProcs(), SampleTIFF{.resolution = 100, .inCentimetres = true}.Bytes());
    ASSERT_EQ(image.code, kImageReaderNoError);
    EXPECT_DOUBLE_EQ(image.info->xResolution, 254);
    EXPECT_DOUBLE_EQ(image.info->yResolution, 254);
}

TEST_F(RasterReaders, ThePrintListTriesPostScriptFirstAndPassesOverOtherFiles)
{
    const auto readers = GetOpiImageReaderList();
    ASSERT_EQ(readers.size(), 2);
    EXPECT_TRUE(readers[0]->isPostScript());
    const InterfacePtr<IXoStream> text = StreamUtil::CreateMemoryStreamRead("Not an image");
    // A file that is not theirs must give this very code and not one for a corrupt file, so that a
    // caller can go on to the next reader.
    for (const ImageReaderProcs* reader :
         {readers[1], OpiGetTiffReaderProcs(), OpiGetScitexCTReaderProcs(), OpiGetNativeFormatReaderProcs()}) {
        ImageInfo* info = nullptr;
        EXPECT_EQ(reader->getFileInfo(&kFileProcs, text.get(), "", 0, &info), kImageReaderNotThisFormat);
    }
}

TEST_F(RasterReaders, StripsWithoutByteCountsRunAsFarAsTheirRowsOrOnePackedStripToTheEnd)
{
    // Raw strips have a length that follows from their rows. A single PackBits strip can run to
    // the end of the file.
    for (const Options& options : {Options{"-B", "-r", "5"}, Options{"-B", "-c", "packbits", "-r", "1000"}}) {
        SCOPED_TRACE(fmt::format("{}", fmt::join(options, " ")));
        ExpectSameRows(OpiGetTiffReaderProcs(), WithoutByteCounts(kGray.Bytes(options)), kGray);
    }
    // Several packed strips have no known ends, and LZW is refused even as a single strip.
    for (const Options& options :
         {Options{"-B", "-c", "packbits", "-r", "7"}, Options{"-B", "-c", "lzw", "-r", "1000"}})
        EXPECT_EQ(OpenImage(OpiGetTiffReaderProcs(), WithoutByteCounts(kGray.Bytes(options))).ReadAll(),
                  kImageReaderUnsupported)
            << fmt::format("{}", fmt::join(options, " "));
}

TEST_F(RasterReaders, BadFilesGiveTheirCodes)
{
    const std::string tiff = kIndexed.Bytes({"-B", "-c", "lzw", "-r", "1000"});
    const std::string scitex = ScitexFile(kProcess);
    const std::string native = NativeFile(kColor, 3, true);
    const auto* tiffReader = OpiGetTiffReaderProcs();
    const auto* scitexReader = OpiGetScitexCTReaderProcs();
    const auto* nativeReader = OpiGetNativeFormatReaderProcs();
    const auto cut = [](const std::string& file) { return file.substr(0, file.size() * 3 / 4); };
    const std::string strips = kGray.Bytes({"-B", "-r", "5"});
    const std::string inks =
        SampleTIFF{.photometric = SampleTIFF::kInks, .channels = 2, .inkNames = "Gold\0Teal\0"s}.Bytes({"-B"});
    // Points the ink names at 70000 appended zeros, which read as 70000 empty names, while a TIFF
    // file states its samples per pixel in 16 bits. The patch covers count and offset in one go.
    const std::string nameless =
        PatchedEntry(inks + std::string(70000, '\0'), 333, 2, 4, BigEndian(70000, 4) + BigEndian(inks.size(), 4));
    // Most cases change one field of a file that reads well otherwise, so the expected code can be
    // traced to that field. For instance, width 0x70 asks for 112 pixels where the strip holds 101
    // a row, and width 1 leaves codes over. A field of the wrong type or count is unsupported, but
    // data that ends early or contradicts itself is corrupt. The default reader reports a cut file
    // with its own general code.
    const struct {
        const char* what;
        const ImageReaderProcs* reader;
        std::string file;
        ImageReaderCode code;
    } cases[] = {
        {"JPEG strips", tiffReader, kColor.Bytes({"-c", "jpeg", "-r", "16"}), kImageReaderUnsupported},
        {"reversed bits", tiffReader, kBitmap.Bytes({"-f", "lsb2msb"}), kImageReaderUnsupported},
        {"upside down", tiffReader, PatchedEntry(tiff, 274, 3, 8, "\0\3"s), kImageReaderUnsupported},
        {"no width", tiffReader, PatchedEntry(tiff, 256, 3, 8, "\0\0"s), kImageReaderUnsupported},
        {"more pixels than codes", tiffReader, PatchedEntry(tiff, 256, 3, 8, "\0\x70"s), kImageReaderCorrupt},
        {"more codes than pixels", tiffReader, PatchedEntry(tiff, 256, 3, 8, "\0\1"s), kImageReaderCorrupt},
        {"vast strip", tiffReader, PatchedEntry(tiff, 256, 3, 2, "\0\4\0\0\0\1\x7F"s), kImageReaderCorrupt},
        {"short colour map", tiffReader, PatchedEntry(tiff, 320, 3, 4, BigEndian(767, 4)), kImageReaderCorrupt},
        {"vast count", tiffReader, PatchedEntry(tiff, 320, 3, 4, BigEndian(1 << 30, 4)), kImageReaderCorrupt},
        {"zero denominator", tiffReader, Patched(tiff, tiff.rfind(BigEndian(300ull << 32 | 1, 8)) + 7, "\0"s),
         kImageReaderCorrupt},
        {"no clear code", tiffReader, Patched(tiff, 8, "\0"s), kImageReaderCorrupt},
        {"width as a fraction", tiffReader, PatchedEntry(tiff, 256, 3, 2, "\0\5"s), kImageReaderUnsupported},
        {"whole resolution", tiffReader, PatchedEntry(tiff, 282, 5, 2, "\0\3"s), kImageReaderUnsupported},
        {"strip offsets as fractions", tiffReader, PatchedEntry(strips, 273, 4, 2, "\0\5"s), kImageReaderUnsupported},
        {"a strip offset short", tiffReader, PatchedEntry(strips, 273, 4, 4, BigEndian(13, 4)),
         kImageReaderUnsupported},
        {"a byte count short", tiffReader, PatchedEntry(strips, 279, 3, 4, BigEndian(13, 4)), kImageReaderUnsupported},
        {"ink names as numbers", tiffReader, PatchedEntry(inks, 333, 2, 2, "\0\3"s), kImageReaderUnsupported},
        {"more ink names than samples can be", tiffReader, nameless, kImageReaderCorrupt},
        {"cut TIFF", tiffReader, cut(kProcess.Bytes()), kImageReaderCorrupt},
        {"cut TIFF, by the host", &kDefaultImageReaderProcs, cut(kProcess.Bytes()), kImageReaderFailed},
        {"cut Scitex", scitexReader, cut(scitex), kImageReaderCorrupt},
        {"three separations", scitexReader, Patched(scitex, 1025, "\3"), kImageReaderUnsupported},
        {"no size", scitexReader, Patched(scitex, 1042, std::string(14, '0')), kImageReaderUnsupported},
        {"vast line", scitexReader, Patched(scitex, 1068, "004000000000"), kImageReaderCorrupt},
        {"cut packed rows", nativeReader, cut(native), kImageReaderCorrupt},
        {"cut raw rows", nativeReader, cut(NativeFile(kColor, 3, false)), kImageReaderCorrupt},
        {"Lab", nativeReader, Patched(native, 25, "\x09"), kImageReaderUnsupported},
        {"cut header", nativeReader, native.substr(0, 20), kImageReaderCorrupt},
        {"cut before the resources", nativeReader, native.substr(0, 32), kImageReaderCorrupt},
        {"cut resources", nativeReader, native.substr(0, 40), kImageReaderCorrupt},
        {"cut after the resources", nativeReader, native.substr(0, 80), kImageReaderCorrupt},
        {"cut row lengths", nativeReader, native.substr(0, 90), kImageReaderCorrupt},
        {"palette of another size", nativeReader, Patched(NativeFile(kIndexed, 2, false), 29, "\1"),
         kImageReaderUnsupported},
        {"no resolution", nativeReader, Patched(native, 57, "\0"s), kImageReaderUnsupported},
        {"resource past its section", nativeReader, Patched(native, 44, "\x7F"), kImageReaderCorrupt},
        {"vast height", nativeReader, Patched(native, 14, "\x7F"), kImageReaderCorrupt},
        {"vast width", nativeReader, Patched(native, 18, "\x7F"), kImageReaderCorrupt},
    };
    // Some faults show on opening and others only in a later row, so ReadAll covers both and gives
    // the first code. The blocks taken up to the failure still have to be released.
    for (const auto& test : cases)
        EXPECT_EQ(OpenImage(test.reader, test.file).ReadAll(), test.code) << test.what;
}

} // namespace
