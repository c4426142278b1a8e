/*
 * Tests the EPS reader through its table of procedures, then the down sampler that is stacked on
 * it, buffered file reads and the unpacking of PackBits data. Each reader test puts the bytes of a
 * file into the in-memory host, opens them as "/d/main" and compares rows as text, so one letter
 * stands for one 8-bit sample. The fixture holds one reader table and the instance that belongs to
 * it, and the two must change together. DownSample() needs an Open() that succeeded before it,
 * because it takes that instance as its source.
 */
#include "opiengine/readers/BufferedFileReader.h"
#include "opiengine/readers/DownSampler.h"
#include "opiengine/readers/EpsDcsReader.h"
#include "opiengine/readers/RowRoutines.h"
#include "tests/src/opiengine/OpiFixtures.h"

#include <fmt/core.h>

namespace {

using Selector = ChannelSelector;

// Keeps the stream, the procedure table and the instance of one open image. fInstance is passed
// only to the table in fReader, except where a test mixes the two on purpose.
class EpsReader : public OpiTest {
protected:
    // Closes through the table that is current at the end, which may be the down sampler's. The
    // instance may be null here, as after a failed open.
    ~EpsReader() override { fReader->close(fInstance); }

    ImageReaderCode Open(const std::string& bytes, uint32_t flags = kImageReaderRefuseScreens)
    {
        // The old instance has to be closed by the reader that made it, so this comes before
        // fReader is set back to the EPS reader. Exchanging it for null keeps the destructor from
        // closing it again if the open below fails.
        fReader->close(std::exchange(fInstance, nullptr));
        fReader = OpiGetEpsDcsReaderProcs();
        fHost.files["/d/main"] = bytes;
        OpiOpenStream(fHost.FileProcs(), "/d/main", fStream);
        return fReader->open(&fHost.FileProcs(), &fInstance, fStream.get(), "/d/main", flags);
    }

    ImageReaderCode DownSample(double resolution)
    {
        // The down sampler receives the current table and instance as its source, and the fixture
        // forgets the instance, so that it closes only the down sampler from here on. Two calls in
        // a row stack one down sampler on another.
        const DownSamplerParameters parameters{fReader, std::exchange(fInstance, nullptr), resolution, resolution};
        fReader = OpiGetDownSamplerProcs();
        return fReader->open(&fHost.FileProcs(), &fInstance, nullptr, &parameters, 0);
    }

    // The result owns the info and gives it back through the host's own free procedure, so each
    // call makes a new one that needs no cleaning up.
    ImageInfoPtr Info() const
    {
        ImageInfo* info = nullptr;
        EXPECT_EQ(fReader->getInfo(fInstance, &info), kImageReaderNoError);
        return {info, {fHost.FileProcs().free}};
    }

    /// The row, or "none" when the reader does not have it.
    std::string Row(Selector selector, uint32_t row, bool interleave = false, bool inkPolarity = false) const
    {
        // One row of one channel takes ChannelBytes(width), and a selector of several channels
        // takes that many times more: CMYK at two pixels of 8 bits needs 8 bytes.
        std::vector<uint8_t> bytes(Info()->ChannelBytes(Info()->width) * ComponentCount(selector));
        const ImageReaderCode code = fReader->readRows(fInstance, selector, row, interleave, inkPolarity, bytes.data());
        // "Not available" is an ordinary answer that becomes "none". Codes such as corrupt data
        // fail the test here, so tests that expect them call readRows themselves.
        EXPECT_THAT(code, testing::AnyOf(kImageReaderNoError, kImageReaderNotAvailable));
        return code ? "none" : std::string(AsText(bytes));
    }

    OpiOwnedStream fStream;
    const ImageReaderProcs* fReader = OpiGetEpsDcsReaderProcs();
    void* fInstance = nullptr;
};

// Complements each byte, which is what a change of polarity does to a sample. It takes a copy, so
// the caller's string stays as it was.
std::string Inverse(std::string bytes)
{
    for (char& byte : bytes)
        byte = static_cast<char>(~byte);
    return bytes;
}

TEST_F(EpsReader, DeliversTheSameChannelsHoweverTheyAreStored)
{
    for (const bool hex : {false, true}) {
        // Both files hold the same last row. In the first, each pixel has four inks and a filler
        // byte, so row 2 begins at byte 20 with "cmyk-CMYK-"; in the second, a row is channel
        // after channel, so row 2 begins at byte 16 with "cCmMyYkK".
        const RasterEps files[] = {
            {.height = 3, .mode = 4, .data = "0000-0000-1111-1111-cmyk-CMYK-", .padChannels = 1, .hex = hex},
            {.height = 3, .mode = 4, .data = "0000000011111111cCmMyYkK", .interleaved = false, .hex = hex}};
        for (const RasterEps& file : files) {
            ASSERT_EQ(Open(hex ? WithDosHeader(file.Bytes()) : file.Bytes()), kImageReaderNoError);
            // CMYK is stored as amounts of ink, so ink polarity gives the stored bytes and the
            // other polarity their inverse. Rows come channel after channel unless interleaving is
            // asked for.
            EXPECT_EQ(Row(Selector::kCMYK, 2, false, true), "cCmMyYkK");
            EXPECT_EQ(Row(Selector::kBlack, 1, false, true), "11");
            EXPECT_EQ(Row(Selector::kCMYK, 2, true, false), Inverse("cmykCMYK"));
            EXPECT_EQ(Row(Selector::kMagenta, 2), Inverse("mM"));
            // Channels that the image does not have and rows past its height are both "not
            // available", not errors.
            EXPECT_EQ(Row(Selector::kRGB, 0), "none");
            EXPECT_EQ(Row(Selector::kCyan, 3), "none");
        }
    }
    ASSERT_EQ(Open(RasterEps{.height = 1, .data = "a-b-", .padChannels = 1}.Bytes()), kImageReaderNoError);
    // Gray is stored as light, so here it is ink polarity that inverts. The RGB row below comes
    // back as stored although ink polarity is asked for.
    EXPECT_EQ(Row(Selector::kBlack, 0, false, true), Inverse("ab"));
    ASSERT_EQ(Open(RasterEps{.height = 1, .mode = 3, .data = "rgbRGB"}.Bytes()), kImageReaderNoError);
    EXPECT_EQ(Row(Selector::kRGB, 0, false, true), "rRgGbB");
}

TEST_F(EpsReader, RefusesWhatItsPixelsAloneWouldNotPrint)
{
    // Sets its own halftone screen. It is refused under the flags that Open() passes by default,
    // and opens when the flags are 0.
    const std::string screened = RasterEps{.data = "abcd", .prolog = "60 45 {} setscreen\n"}.Bytes();
    // Content that the reader does not handle is "not this format", which includes 16-bit samples
    // and a mention of a duotone in a comment. Impossible sizes and data that end early are
    // corrupt: "abc" has three of the four bytes that two rows of two pixels need. The INT32_MAX
    // case has a product of width, height and channels that overflows even 64 bits.
    const std::pair<std::string, ImageReaderCode> cases[] = {
        {"GIF89a", kImageReaderNotThisFormat},
        {"%!PS\n%%BoundingBox: 0 0 1 1\nfill\n", kImageReaderNotThisFormat},
        {screened, kImageReaderNotThisFormat},
        {RasterEps{.data = "abcd", .prolog = "% a duotone\n"}.Bytes(), kImageReaderNotThisFormat},
        {RasterEps{.bits = 16, .data = "abcdabcd"}.Bytes(), kImageReaderNotThisFormat},
        {RasterEps{.data = "abc"}.Bytes(), kImageReaderCorrupt},
        {RasterEps{.width = 0}.Bytes(), kImageReaderCorrupt},
        {RasterEps{.width = INT32_MAX, .height = INT32_MAX, .padChannels = INT32_MAX}.Bytes(), kImageReaderCorrupt},
        {screened.substr(0, screened.find("60 45")), kImageReaderCorrupt},
    };
    for (const auto& [bytes, code] : cases)
        EXPECT_EQ(Open(bytes), code) << bytes;
    EXPECT_EQ(Open(screened, 0), kImageReaderNoError);
    // At one bit a pixel, a row of two pixels still takes a whole byte, so "ab" is two rows. The
    // imagemask operator in the prolog is what makes the image a stencil.
    ASSERT_EQ(Open(RasterEps{.bits = 1, .data = "ab", .prolog = "/beginimage\nimagemask\n"}.Bytes()),
              kImageReaderNoError);
    EXPECT_TRUE(Info()->masked && Info()->stencil);
}

TEST_F(EpsReader, HexadecimalDataThatEndEarlyAreCorruptFromTheFirstRowThatTheyLack)
{
    const std::string file = RasterEps{.data = "abcd", .hex = true}.Bytes();
    // Binary data that are too short fail at the open, but hexadecimal data open and fail only at
    // the row that is not complete. The cut leaves row 0 whole and takes digits from row 1.
    ASSERT_EQ(Open(file.substr(0, file.size() - 3)), kImageReaderNoError);
    std::vector<uint8_t> row(2);
    EXPECT_EQ(fReader->readRows(fInstance, Selector::kBlack, 1, false, true, row.data()), kImageReaderCorrupt);
    // Row 0 is read after row 1 has failed, and row 1 is then tried again: a failure must not
    // spoil the rows before it, nor be forgotten.
    EXPECT_EQ(Row(Selector::kBlack, 0, false, true), Inverse("ab"));
    EXPECT_EQ(fReader->readRows(fInstance, Selector::kBlack, 1, false, true, row.data()), kImageReaderCorrupt);
    EXPECT_EQ(Open(RasterEps{.width = -1, .data = "abcd"}.Bytes()), kImageReaderNotThisFormat);
}

TEST_F(EpsReader, ReadsPlatesFromTheirOwnFilesAndFromSections)
{
    // One plate is binary and the other hexadecimal, since each plate file is read by its own
    // encoding. The third is two rows high and serves below as a plate that does not match.
    fHost.files = {{"/d/c", RasterEps{.height = 1, .data = "cC"}.Bytes()},
                   {"/d/k", RasterEps{.height = 1, .data = "kK", .hex = true}.Bytes()},
                   {"/d/tall", RasterEps{.data = "abcd"}.Bytes()}};
    ASSERT_EQ(Open("%!PS\r\n%%CyanPlate: ../c\r\n%%BlackPlate: k\r\n"), kImageReaderNoError);
    // The name "../c" leads to "/d/c", because only its last part counts. Inks without a plate
    // read as 0xFF, which is no ink in this polarity, when all of CMYK is asked for, but yellow
    // alone is "none".
    EXPECT_EQ(Row(Selector::kCMYK, 0), "cC\xFF\xFF\xFF\xFFkK");
    EXPECT_EQ(Row(Selector::kCMYK, 0, true, true), Inverse("c\xFF\xFFkC\xFF\xFFK"));
    EXPECT_EQ(Row(Selector::kYellow, 0), "none");

    // In a DOS file the offset counts from the start of the PostScript or, where no plate begins there, of the file.
    for (const int offset : {100, 140}) {
        const std::string header =
            fmt::format("%!PS\n%%PlateFile: (cyan) EPSF local c\n%%PlateFile: (Gold) EPS #{} 9\ncomposite", offset);
        ASSERT_EQ(Open(WithDosHeader(fmt::format("{:100}{}", header, RasterEps{.height = 1, .data = "gG"}.Bytes()))),
                  kImageReaderNoError)
            << offset;
        // Ink names match without regard to case: "(cyan)" is the process ink, and "GOLD" finds
        // the extra channel that keeps its spelling "Gold".
        EXPECT_EQ(Info()->processInks, kCyanInk);
        ASSERT_EQ(Info()->extraChannelCount, 1u);
        EXPECT_EQ(Info()->ExtraChannels()[0].name.View(), "Gold");
        EXPECT_EQ(Row(SelectExtraChannel("GOLD"), 0), "gG");
    }

    // The plates must agree in size, must exist and must not name an ink twice; one bad plate
    // refuses the whole file.
    for (const char* second : {"%%BlackPlate: tall\n", "%%BlackPlate: gone\n", "%%CyanPlate: k\n"})
        EXPECT_EQ(Open(std::string("%!PS\n%%CyanPlate: c\n") + second), kImageReaderNotThisFormat) << second;

    // A file keeps to the convention of its first plate, and passes over a plate that lies elsewhere.
    const std::string cyanAndBlack[] = {"%%CyanPlate: c\n%%PlateFile: (Black) EPS Local k\n",
                                        "%%PlateFile: (Cyan) EPS Local c\n%%PlateFile: (Black) EPSF Remote k\n"};
    for (const std::string& plates : cyanAndBlack) {
        ASSERT_EQ(Open("%!PS\n" + plates), kImageReaderNoError) << plates;
        EXPECT_EQ(Info()->processInks, kCyanInk) << plates;
    }
    // The ink's name has to stand in parentheses and the type has to be one of the EPS ones.
    // Otherwise the comment names no plate, and a file without plates or pixels is not this
    // format.
    for (const char* plate : {"%%PlateFile: Black EPS Local k\n", "%%PlateFile: (Black) TIFF Local k\n"})
        EXPECT_EQ(Open(std::string("%!PS\n") + plate), kImageReaderNotThisFormat) << plate;
}

TEST_F(EpsReader, ReadsAPlateCommentWithTheLinesThatContinueIt)
{
    fHost.files = {{"/d/c", RasterEps{.height = 1, .data = "cC"}.Bytes()},
                   {"/d/k", RasterEps{.height = 1, .data = "kK"}.Bytes()}};
    // Continuation lines may carry any part of the comment, also when its first line has nothing
    // after the colon, and the line ends may be LF, CR LF or CR alone.
    for (const char* plates :
         {"%%PlateFile: (Cyan) EPS\n%%+ Local c\n%%PlateFile:\r\n%%+ (Black) EPSF Local\r\n%%+ k\r\n",
          "%%CyanPlate:\r%%+ c\r%%BlackPlate: k\n"}) {
        ASSERT_EQ(Open(std::string("%!PS\n") + plates + "composite"), kImageReaderNoError) << plates;
        EXPECT_EQ(Info()->processInks, kCyanInk | kBlackInk) << plates;
        EXPECT_EQ(Row(Selector::kBlack, 0), "kK") << plates;
    }
}

TEST_F(EpsReader, TheDownSamplerPicksTheNearestPixels)
{
    // Five rows of 15 bytes: the 45 dashes are rows 1 to 3, which must not show up when rows 0, 2
    // and 4 are picked, except for row 2.
    const std::string rgb = "a1Ab2Bc3Cd4De5E" + std::string(45, '-') + "v1Vw2Wx3Xy4Yz5Z";
    ASSERT_EQ(Open(RasterEps{.width = 5, .height = 5, .mode = 3, .data = rgb, .points = 36}.Bytes()),
              kImageReaderNoError);
    // Five pixels over 36 points, half an inch, are 10 to the inch. Asking for 150 therefore
    // changes nothing, as the down sampler never adds pixels.
    ASSERT_EQ(DownSample(150), kImageReaderNoError);
    EXPECT_EQ(Row(Selector::kRGB, 0, true), rgb.substr(0, 15));
    ASSERT_EQ(DownSample(5), kImageReaderNoError);
    // At 5 to the inch, half an inch needs 2.5 pixels, which becomes 3, and 3 pixels over half an
    // inch are a true resolution of 6. Columns 0, 2 and 4 are taken, so the first and the last
    // pixel are both kept.
    EXPECT_DOUBLE_EQ(Info()->xResolution, 6);
    EXPECT_EQ(Row(Selector::kRGB, 0), "ace135ACE");
    EXPECT_EQ(Row(Selector::kRGB, 2, true), "v1Vx3Xz5Z");
    EXPECT_EQ(Row(Selector::kRGB, 3), "none");

    ASSERT_EQ(Open(RasterEps{.width = 16, .bits = 1, .data = "\x84\x01--", .points = 72}.Bytes()), kImageReaderNoError);
    ASSERT_EQ(DownSample(4), kImageReaderNoError);
    // Of 16 pixels four remain, at columns 0, 5, 10 and 15. The bits set in 0x84 0x01 are 0, 5 and
    // 15, so the result is 1101, packed from the high end of the byte as 0xD0.
    EXPECT_EQ(Row(Selector::kBlack, 0), "\xD0");

    ImageInfo* info = nullptr;
    // The instance belongs to the down sampler here, and the EPS reader must recognise that it is
    // not one of its own.
    EXPECT_EQ(OpiGetEpsDcsReaderProcs()->getInfo(fInstance, &info), kImageReaderBadInstance);
}

TEST_F(EpsReader, BufferedReadsSayHowMuchTheFileHeld)
{
    // The text is no EPS file, so the result of the open is ignored; the call only serves to fill
    // fStream.
    Open("0123456789");
    BufferedFileReader file;
    ASSERT_EQ(file.Create(fHost.FileProcs(), fStream.get(), 4), kImageReaderNoError);
    // The reads go forward, past the end, back to the start and to an offset that does not fit 32
    // bits. ReadAt() reports a short read through its count without an error, while ReadExactly()
    // calls the same read corrupt.
    const std::tuple<uint64_t, size_t, const char*> reads[] = {
        {1, 2, "12"}, {3, 3, "345"}, {6, 100, "6789"}, {0, 7, "0123456"}, {uint64_t{1} << 32, 1, ""}};
    for (const auto& [offset, count, expected] : reads) {
        std::vector<uint8_t> bytes(count);
        size_t delivered = 0;
        EXPECT_EQ(file.ReadAt(offset, bytes, delivered), kImageReaderNoError);
        EXPECT_EQ(AsText(bytes).substr(0, delivered), expected);
        EXPECT_EQ(file.ReadExactly(offset, bytes), delivered == count ? kImageReaderNoError : kImageReaderCorrupt);
    }
}

TEST(UnpackBits, StaysInsideBothBuffers)
{
    // 0xFE repeats the next byte 257 - 254 = 3 times, 0x80 does nothing, 2 copies three bytes, and
    // 0x81 asks for 128 times "!".
    const std::string packed = Bytes({0xFE, 'A', 0x80, 2, 'x', 'y', 'z', 0x81, '!'});
    std::vector<uint8_t> bytes(8);
    // Room for seven bytes takes "AAAxyz" and one "!", and the rest of the run is dropped without
    // an error. The eighth byte has to stay zero, as it lies outside the span.
    EXPECT_EQ(UnpackBits(AsBytes(packed), std::span(bytes).first(7)), kImageReaderNoError);
    EXPECT_EQ(AsText(bytes), std::string("AAAxyz!") + '\0');
    // Six bytes of input end after "xy", although the copy count promises three bytes. Output that
    // is too small is accepted, but input that is too short is corrupt.
    EXPECT_EQ(UnpackBits(AsBytes(packed).first(6), bytes), kImageReaderCorrupt);
}

} // namespace
