/*
 * Runs the EPS reader and its decoding filters on input with known answers. The filter tests feed
 * short texts straight into a filter. The pixel and plate tests mostly build a RastronixFile,
 * write it to a scratch folder, open it with the fixture's reader and compare the result with the
 * pixels the file was built from, or with what Ghostscript or djpeg makes of it. The three suite
 * names are aliases of one fixture class, so they share its helpers, and a test that opens several
 * files does so on one reader, which keeps its filter factory between them.
 */
#include "rxe/filters/Ascii85Filter.h"
#include "rxe/filters/AsciiHexFilter.h"
#include "rxe/filters/BinaryFilter.h"
#include "rxe/filters/FilterBasedFileReader.h"
#include "tests/src/rxe/ReaderFixtures.h"
#include "tests/support/Picture.h"
#include "tests/support/Programs.h"

#include <algorithm>
#include <fmt/format.h>

namespace RXE {
namespace {

using File = RastronixFile;
using Filters = ReaderTest;
using Pixels = ReaderTest;
using Plates = ReaderTest;

// JPEG stays out because it is lossy and a file of that kind does not open before a filter factory
// is set.
constexpr File::Encoding kLosslessEncodings[] = {File::kBinary, File::kHexadecimal, File::kBase85};
// The given inks follow the four process inks, so Gold is ink 4 and "Sea (deep)" ink 5, counted
// from 0. The second name holds parentheses, which also delimit PostScript strings.
const std::vector<File::Ink> kSixInks = File::ProcessInks({{"Gold", {0, 0.25, 1, 0}}, {"Sea (deep)", {1, 0, 0.5, 0}}});

// Cuts the expected answer for an area out of the whole image, row by row. For the area {3, 4, 5,
// 2} of an RGB image 11 pixels wide, the first piece starts at byte (4 * 11 + 3) * 3 = 141 and is
// 15 bytes long.
std::string Cropped(const File& file, const PixelArea& area)
{
    const std::string pixels = file.Pixels();
    std::string part;
    for (size_t y = area.y; y < area.y + area.height; ++y)
        part += pixels.substr((y * file.columns + area.x) * file.Channels(), area.width * file.Channels());
    return part;
}

/// Ghostscript's drawing in the file's own colour model, one device pixel for each pixel.
std::string DrawnPixels(const File& file)
{
    const ScratchFolder folder;
    const std::string device = file.Channels() == 4 ? "pamcmyk32" : "ppmraw";
    const std::string drawn = OutputOf({"gs", "-q", "-dSAFER", fmt::format("-g{}x{}", file.columns, file.rows), "-r72",
                                        "-sDEVICE=" + device, "-o", "-", file.Write(folder)});
    // Its gray device rounds some levels down, so gray is read from the red of an RGB drawing.
    const size_t step = file.Channels() == 1 ? 3 : 1;
    std::string pixels;
    // The samples are the last bytes of the output, so the start is counted back from the end and
    // the header needs no parsing. Two gray pixels are the last 6 bytes, read in steps of 3. If
    // the output is too short, the unsigned start wraps beyond its size and the result is empty.
    for (size_t at = drawn.size() - file.Pixels().size() * step; at < drawn.size(); at += step)
        pixels += drawn[at];
    return pixels;
}

/// The path's segments, one letter for each.
struct PathLetters final : RXEPathCallback {
    bool MoveTo(float, float) override { return Add('M'); }
    bool LineTo(float, float) override { return Add('L'); }
    bool CurveTo(float, float, float, float, float, float) override { return Add('C'); }
    bool ClosePath() override { return Add('Z'); }
    bool Add(char letter)
    {
        text += letter;
        return true;
    }

    std::string text;
};

// Stands in for a streaming decoder: it reads the source to its end, lets djpeg decode the lot,
// and serves the result from a file through a BinaryFilter that starts at offset 0.
class DjpegFilterFactory final : public RXEFilterFactory {
public:
    Ref<RXEFilter> Create(Ref<RXEFilter> source) override
    {
        // The count gives each filter a file of its own, so one plate's decoded data do not
        // overwrite another's.
        const std::string path = fFolder.Write(std::to_string(++fCount), DecodedByDjpeg(Decoded(*source, SIZE_MAX)));
        return MakeRef<BinaryFilter>(MakeRef<StdioFileReader>(path), 0);
    }

private:
    ScratchFolder fFolder;
    int fCount = 0;
};

TEST_F(Filters, HexadecimalSkipsWhiteSpaceAndStaysStoppedUntilReset)
{
    // The start offset of 2 skips the dots. The text then ends in three ways: at the > sign, at
    // the end of the file with a lone digit that yields no byte, and at a letter that is no digit.
    // The 41 behind the stop would show up as an A if decoding went on.
    for (const char* text : {"..48 65\t6C\r\n6c 6F>41", "..48656C6C6F4", "..48656C6C6Fx41"}) {
        AsciiHexFilter filter(FileOf(text), 2);
        EXPECT_EQ(Decoded(filter, 99), "Hello") << text;
        EXPECT_EQ(Decoded(filter, 99), "") << text;
        filter.Reset();
        EXPECT_EQ(Decoded(filter, 2), "He") << text;
    }
}

TEST_F(Filters, Base85GivesTheSameBytesHoweverTheyAreAskedFor)
{
    for (size_t step = 1; step <= 12; ++step) {
        // The text has a whole group split by a newline, a z for four zero bytes, and a last group
        // of four digits that gives three bytes: 4 + 4 + 3 = 11. The group behind ~> must not be
        // decoded.
        Ascii85Filter filter(FileOf("9jq\no^ z F*2L~>9jqo^"), 0);
        std::string bytes;
        // Twelve calls reach the end even at one byte a call. Steps that are no multiple of 4 make
        // the filter carry the rest of a group over to the next call.
        for (int call = 0; call < 12; ++call)
            bytes += Decoded(filter, step);
        // The length is given because the literal holds zero bytes, at which it would otherwise
        // end.
        EXPECT_EQ(bytes, std::string_view("Man \0\0\0\0sur", 11)) << step;
    }
}

TEST_F(Filters, Base85RefusesTextOutsideTheEncodingAndDoesNotResumeBehindIt)
{
    // In turn: a character above u, a ~ without its >, a z inside a group, a group worth 85^5 - 1
    // = 4437053124, which is too large for 32 bits, and a last group of one digit, too little for
    // a byte.
    for (const std::string bad : {"v", "~x", "9jz", "uuuuu", "9~>"}) {
        Ascii85Filter filter(FileOf("9jqo^" + bad + "9jqo^9jqo^~>"), 0);
        // The good group in front does not count: a call that meets bad text within its 8 bytes
        // delivers nothing. After the reset, a call for 4 bytes stops before the bad text and
        // succeeds.
        EXPECT_EQ(Decoded(filter, 8), "") << bad;
        EXPECT_EQ(Decoded(filter, 4), "") << bad;
        filter.Reset();
        EXPECT_EQ(Decoded(filter, 4), "Man ") << bad;
    }
}

TEST_F(Filters, BufferSinkRefusesAWriteThatDoesNotFitWhole)
{
    std::array<uint8_t, 4> bytes{};
    BufferDataSink sink(bytes);
    EXPECT_TRUE(sink.Write(AsBytes("abc")));
    // One byte is still free here. The refused write must not leave its x there, or the d that
    // follows would find no room.
    EXPECT_FALSE(sink.Write(AsBytes("xy")));
    EXPECT_TRUE(sink.Write(AsBytes("d")));
    EXPECT_EQ(AsText(bytes), "abcd");
}

TEST_F(Filters, DecodedFileSeeksBothWaysAndReadsNothingAfterAShortSeek)
{
    FilterBasedFileReader file(MakeRef<AsciiHexFilter>(FileOf("30313233x343536"), 0));
    EXPECT_EQ(ReadBytesAt(file, 2, 2), "23");
    // The digits before the x decode to four bytes, 0123, so position 5 cannot be reached. The
    // failed seek must not spoil the next read, which goes back to position 1 and ends at 3.
    EXPECT_EQ(ReadBytesAt(file, 5, 1), "");
    EXPECT_EQ(ReadBytesAt(file, 1, 2), "12");
    EXPECT_EQ(file.Tell(), 3u);
}

TEST_F(Pixels, EveryStorageGivesThePixelsThatGhostscriptDraws)
{
    constexpr File::Mode kModes[] = {File::kRGB, File::kCMYK, File::kGray};
    // Twelve variants spread the modes and the DOS header over the storages without testing each
    // combination. The header falls on variants 1, 6 and 11, which is once for each encoding.
    int variant = 0;
    for (const File::Encoding encoding : kLosslessEncodings)
        for (const bool lineInterleaved : {false, true})
            for (const int extra : {0, 2}) {
                const File file{.columns = 11,
                                .rows = 7,
                                .mode = kModes[variant % 3],
                                .encoding = encoding,
                                .lineInterleaved = lineInterleaved,
                                .extraChannels = extra,
                                .dosHeader = variant % 5 == 1};
                // The increment has to come after the file is built, since mode and header are
                // chosen by the same number.
                SCOPED_TRACE(variant++);
                ASSERT_EQ(Open(file), kRXENoError);
                EXPECT_EQ(fReader->IsDOSBinary(), file.dosHeader);
                EXPECT_EQ(ReadAll(file.Channels()), DrawnPixels(file));
                // An area inside the image, the last column at full height, and full rows that
                // start below the top.
                for (const PixelArea area : {PixelArea{3, 4, 5, 2}, {10, 0, 1, 7}, {0, 2, 11, 3}})
                    EXPECT_EQ(Read(area, file.Channels()), Cropped(file, area));
            }
}

TEST_F(Pixels, LinesMayEndWithACarriageReturnAlone)
{
    // In base 85 the first four bytes are "%%%%%", which a line must not lose to its comment sign.
    const std::string profile = std::string("\x0C\x98\x00\xB4", 4) + std::string(200, 'p');
    for (const File::Encoding encoding : {File::kHexadecimal, File::kBase85}) {
        const File file{.encoding = encoding,
                        .lineInterleaved = true,
                        .extraChannels = 1,
                        .clipPath = {{{{0, 0}, {1, 0}, {0, 1}}}},
                        .profile = profile,
                        .profileInBase85 = encoding == File::kBase85};
        std::string bytes = file.Bytes();
        // This changes each byte of value 10 in the file, which is harmless in hexadecimal and
        // base 85 text but would alter binary samples. That is why the loop leaves binary out.
        std::replace(bytes.begin(), bytes.end(), '\n', '\r');
        ASSERT_EQ(OpenBytes(bytes), kRXENoError) << encoding;
        EXPECT_EQ(ReadAll(3), file.Pixels());
        EXPECT_TRUE(AsText(fReader->GetICCProfile()) == profile);
        PathLetters path;
        EXPECT_TRUE(fReader->GetClipPath(path));
        // Three points give a move, three lines and a close, so the side back to the first point
        // comes as a line of its own.
        EXPECT_EQ(path.text, "MLLLZ");
    }
}

// The first two images have rows of 301 * 3 = 903 bytes, 279930 bytes in all; the third has two
// rows of 270001 samples for each channel.
TEST_F(Pixels, RowsMayFillSeveralChunksOrBeLongerThanOne)
{
    for (const File& file : {File{.columns = 301, .rows = 310, .encoding = File::kBase85, .lineInterleaved = true},
                             File{.columns = 301, .rows = 310, .encoding = File::kHexadecimal},
                             File{.columns = 270001, .rows = 2, .mode = File::kGray, .extraChannels = 1}}) {
        ASSERT_EQ(Open(file), kRXENoError);
        EXPECT_TRUE(ReadAll(file.Channels()) == file.Pixels()) << file.encoding;
    }
}

TEST_F(Pixels, StrideAndRowDistanceAreTheCallers)
{
    ASSERT_EQ(Open({.columns = 2, .rows = 2, .pixels = "abcdefghijkl", .extraChannels = 1}), kRXENoError);
    std::string out(18, '.');
    auto* start = reinterpret_cast<uint8_t*>(out.data());
    // Rows go upwards in memory: row 0 starts at byte 9 and row 1 at byte 0. A pixel takes 4
    // bytes, the fourth being the extra channel's Z. Two pixels fill 8 of the 9 bytes of a row,
    // and the ninth keeps its dot.
    EXPECT_TRUE(fReader->ReadPixels({0, 0, 2, 2}, {start + 9, -9, 4}));
    EXPECT_EQ(out, "ghiZjklZ.abcZdefZ.");
    // Five bytes a pixel are more than the three colours and one extra channel stored, and the two
    // asked for below are fewer than the three colours.
    EXPECT_FALSE(fReader->ReadPixels({0, 0, 1, 1}, {start, 9, 5}));

    ASSERT_EQ(Open({.lineInterleaved = true}), kRXENoError);
    EXPECT_FALSE(fReader->ReadPixels({0, 0, 1, 1}, {start, 9, 2}));
}

TEST_F(Pixels, AreasOutsideTheImageOrItsDataFail)
{
    ASSERT_EQ(Open({}), kRXENoError);
    EXPECT_FALSE(fReader->ReadPixels({0, 0, 1, 1}, {}));
    // The image is 12 by 8. The first two areas pass its edges by one; in the last two, start plus
    // size wraps round to 1 in 32 bits and would look valid.
    for (const PixelArea area : {PixelArea{11, 0, 2, 1}, {0, 8, 1, 1}, {UINT32_MAX, 0, 2, 1}, {0, UINT32_MAX, 1, 2}})
        EXPECT_FALSE(Read(area, 3));

    for (const File::Encoding encoding : kLosslessEncodings) {
        const File file{.encoding = encoding};
        const std::string bytes = file.Bytes();
        // Opening does not look for the end of the data, so a file cut short in its last row still
        // opens. Reading the whole image then fails, while the seven complete rows stay readable.
        ASSERT_EQ(OpenBytes(bytes.substr(0, bytes.find("%%EndBinary") - 20)), kRXENoError);
        EXPECT_FALSE(ReadAll(3));
        EXPECT_EQ(Read({0, 0, 12, 7}, 3), Cropped(file, {0, 0, 12, 7}));

        // Multiplied out, these sizes exceed 64 bits, so an offset computed without care would
        // wrap into the file.
        for (const char* claim : {"4294967295 4294967295 8 3 0", "4294967295 4294967295 8 3 4294967295"}) {
            ASSERT_EQ(OpenBytes(Replaced(bytes, "12 8 8 3 0", claim)), kRXENoError);
            EXPECT_FALSE(Read({0, 0, 1, 1}, 3));
            // This is the last row of the claimed image, so it passes a check of the area alone
            // and has to fail for want of data.
            EXPECT_FALSE(Read({0, UINT32_MAX - 1, 1, 1}, 3));
        }
    }
}

TEST_F(Pixels, JPEGDataGoThroughTheFilterFactoryOrComeOutUndecoded)
{
    const File file{.encoding = File::kJPEG};
    EXPECT_EQ(Open(file), kRXENoJPEGDecoderError);

    fReader->SetFilterFactory(MakeRef<DjpegFilterFactory>());
    ASSERT_EQ(Open(file), kRXENoError);
    const std::string expected = DecodedByDjpeg(file.JPEG());
    EXPECT_EQ(ReadAll(3), expected);
    EXPECT_EQ(DrawnPixels(file), expected);
    // The source for the undecoded data has to work even after the reader has closed its files.
    fReader->ClosePlates();
    EXPECT_EQ(Decoded(*fReader->NewJPEGSource(), SIZE_MAX), file.JPEG());

    // A uniform image comes through the lossy coding unchanged, so the samples can be compared
    // exactly. The factory set above is still in use.
    ASSERT_EQ(Open({.pixels = std::string(12 * 8 * 6, '\x40'), .encoding = File::kJPEG, .inks = kSixInks}),
              kRXENoError);
    EXPECT_EQ(Read({1, 1, 1, 1}, 6), std::string(6, '\x40'));

    ASSERT_EQ(Open({.encoding = File::kBase85}), kRXENoError);
    EXPECT_FALSE(fReader->NewJPEGSource());
}

TEST_F(Plates, SixInksReadAsSixChannelsFromOneFileOrAFolder)
{
    for (const File::Encoding encoding : kLosslessEncodings)
        for (const bool plateFiles : {false, true}) {
            SCOPED_TRACE(fmt::format("encoding {}, files {}", static_cast<int>(encoding), plateFiles));
            const File file{.encoding = encoding,
                            .dosHeader = encoding == File::kBase85,
                            .inks = kSixInks,
                            .plateFiles = plateFiles,
                            .composite = encoding != File::kHexadecimal};
            ASSERT_EQ(Open(file), kRXENoError);
            // From here on inks and plates are counted from 0: the plate file of ink 1 ends in .1,
            // and 6 is the first number past the last ink.
            EXPECT_EQ(fReader->GetMode(), ImageMode::kColorPlates);
            EXPECT_EQ(fReader->HasCompositeWithPlates(), file.composite);
            EXPECT_EQ(fReader->FindInk("Sea (deep)"), 5u);
            EXPECT_EQ(fReader->GetInkCMYK(4), (CMYK{0, 0.25, 1, 0}));
            EXPECT_EQ(fReader->GetPlateFileName(1).value_or("none"), plateFiles ? "image.eps.1" : "none");
            EXPECT_FALSE(fReader->GetInkName(6) || fReader->GetInkCMYK(6) || fReader->GetPlateLocation(6));
            EXPECT_EQ(ReadAll(6), file.Pixels());
            // Closing does not end the use of the reader: the check and the read below must find
            // the plates again by themselves.
            fReader->ClosePlates();
            EXPECT_TRUE(fReader->CheckFiles());
            EXPECT_EQ(Read({2, 3, 4, 5}, 6), Cropped(file, {2, 3, 4, 5}));
        }
}

TEST_F(Plates, TheCompositeOfASeparatedFileDrawsItsInks)
{
    const File file{.inks = File::ProcessInks()};
    ASSERT_EQ(Open(file), kRXENoError);
    EXPECT_EQ(ReadAll(4), DrawnPixels(file));
}

TEST_F(Plates, OnlyALeadingPureBlackStaysGray)
{
    // The plate is an image file of its own with a single gray sample, 0x10. As a gray level it
    // comes out as it is; as an amount of ink it comes out inverted, 255 - 16 = 239 or 0xEF.
    const std::string plate = File{.columns = 1, .rows = 1, .mode = File::kGray, .pixels = "\x10"}.Bytes();
    fFolder.Write("plate", plate);
    const std::string black = "%%DocumentProcessColors: Black\n%%PlateFile: (Black) EPS Local plate\n";
    const std::string spot = "%%PlateFile: (Gold) EPS Local plate\n";
    const struct {
        std::string comments;
        ImageMode mode;
        std::string pixel;
    } cases[] = {
        {black, ImageMode::kGrayPlates, "\x10"},
        {black + spot, ImageMode::kGrayPlates, "\x10\xEF"},
        {spot + black, ImageMode::kGrayPlates, "\xEF\xEF"},
        {"%%BlackPlate: plate\n", ImageMode::kGrayPlates, "\xEF"},
        {"%%CMYKCustomColor: 0 0 0 1 (Black)\n" + black, ImageMode::kColorPlates, "\xEF"},
        {black + "%%PlateFile: (Cyan) EPS Local plate\n", ImageMode::kColorPlates, "\xEF\xEF"},
        {spot, ImageMode::kColorPlates, "\xEF"},
    };
    // Mode and inversion are separate answers. With the spot plate in front the mode is still
    // kGrayPlates, yet both samples are inverted. The length of the expected pixel also sets how
    // many channels are read.
    for (const auto& each : cases) {
        ASSERT_EQ(OpenBytes("%!PS\n" + each.comments + "%%EndComments\n"), kRXENoError) << each.comments;
        EXPECT_EQ(fReader->GetMode(), each.mode) << each.comments;
        EXPECT_EQ(ReadAll(each.pixel.size()), each.pixel) << each.comments;
    }
}

TEST_F(Plates, MustLieBesideTheMainFileAndAgree)
{
    const File file{.inks = File::ProcessInks(), .plateFiles = true};
    const std::string path = file.Write(fFolder, "job/a.eps");
    const std::string plate = ReadFile(path + ".2");
    // The plate exists at these places, so a name that leads there is refused for where it points
    // and not because the file is missing.
    for (const char* place : {"x", "job/sub/x", "job/..\\x"})
        fFolder.Write(place, plate);
    for (const std::string& name :
         std::vector<std::string>{"../x", "sub/x", "..\\x", fFolder.Path("x"), "..", "", "missing"})
        EXPECT_EQ(OpenPath(fFolder.Write("job/b.eps", Replaced(ReadFile(path), "a.eps.2", name))), kRXEIOError) << name;

    ASSERT_EQ(OpenPath(path), kRXENoError);
    std::remove((path + ".2").c_str());
    // The plates must be closed first, because on POSIX systems a removed file stays readable
    // through a handle that is still open.
    fReader->ClosePlates();
    EXPECT_FALSE(fReader->CheckFiles());
    EXPECT_FALSE(ReadAll(4));

    // A plate that is there but 11 pixels wide instead of 12 is a format error, unlike the missing
    // one, which is an I/O error.
    fFolder.Write("job/a.eps.2", Replaced(plate, "%ImageData: 12", "%ImageData: 11"));
    EXPECT_EQ(OpenPath(path), kRXEBadFormatError);
}

TEST_F(Pixels, TheWrittenClippingPathClipsThePostScript)
{
    const File file{.columns = 20,
                    .rows = 20,
                    .mode = File::kGray,
                    .pixels = std::string(400, '\0'),
                    .clipPath = {{{{0, 0}, {1, 0}, {0, 1}}}}};
    // The reader has no part in this: it checks that the path the fixture writes really clips.
    // Path coordinates are fractions of the image from its top left corner, so (2, 2) lies inside
    // the triangle, while (10, 17) gives 0.5 + 0.85 = 1.35, beyond the slanted side where the sum
    // is 1.
    const Picture picture = DrawWithGhostscript(file.Write(fFolder), 72, 4, file.PageOptions());
    EXPECT_EQ(picture.At(2, 2), kBlackPixel);
    EXPECT_EQ(picture.At(10, 17), kWhitePixel);
}

} // namespace
} // namespace RXE
