/*
 * Places, pastes and prints Windows metafiles and QuickDraw pictures and checks what is drawn. The
 * sample files are compared with the same drawing in PostScript as Ghostscript renders it, and are
 * also cut short and damaged byte by byte. The other tests build small files record by record, or
 * let gnuplot write one, and look at sizes, single pixels or the ink across a line. Pagewell does
 * the work throughout, except where records are counted by calling the formats directly.
 */
#include "host/postscript/GraphicFormat.h"
#include "host/postscript/RecordPort.h"
#include "tests/support/Pagewell.h"
#include "tests/support/RawBytes.h"
#include "tests/support/SampleEPS.h"
#include "tests/support/SampleMetafiles.h"

namespace {

constexpr Pixel kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};
// Stands in the same order as the four pixels above, so in the palettes below index 0 is red, 1
// green, 2 blue and 3 yellow.
const Numbers kColors{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};

/// A document of 144 by 144 points that holds one picture.
struct Placed : Pagewell {
    // The Pagewell base is built before item, so its folder and Run can already be used in the
    // initialiser of item.
    explicit Placed(const std::string& bytes, const std::string& size = "144x144")
        : Pagewell({"--size", size}), item(Item(Run({"place", folder.Write("picture", bytes)})))
    {
    }

    nlohmann::json item;
};

testing::AssertionResult HasSize(const nlohmann::json& item, double width, double height)
{
    const std::vector<double> bounds = item["bounds"];
    // Adds the distance of the first corner from the origin to that of the second from (width,
    // height), so a picture of the right size in the wrong place fails as well.
    return testing::AssertionResult(
               std::hypot(bounds[0], bounds[1]) + std::hypot(bounds[2] - width, bounds[3] - height) < 0.1)
           << item["bounds"];
}

class Pictures : public testing::TestWithParam<SampleMetafile> {
protected:
    // Metafiles count y downwards and PostScript upwards, so the prologue maps (x, y) to (x, 144 -
    // y). The sample's text follows "scale" directly and therefore has to begin with white space
    // or a delimiter.
    static Picture Expected(int dpi)
    {
        return DrawEPSWithGhostscript(MakeEPS("0 144 translate 1 -1 scale" + GetParam().postScript, "0 0 144 144"),
                                      dpi);
    }
};

TEST_P(Pictures, DrawAsTheSameDrawingInPostScriptDoes)
{
    const Placed placed(GetParam().bytes);
    // A sample with any name other than PICT must be reported as wmf.
    EXPECT_EQ(placed.item["kind"], GetParam().name == "PICT" ? "pict" : "wmf");
    EXPECT_TRUE(HasSize(placed.item, 144, 144));
    EXPECT_TRUE(LooksLike(placed.Render({"--dpi", "144"}), Expected(144), 0.002));
    EXPECT_TRUE(LooksLike(placed.Render({"--quality", "typical"}), Expected(72), 0.02));
    // At this quality the drawing is not compared; it is enough that something shows at a point
    // that would be white on an empty page.
    EXPECT_NE(placed.Render({"--quality", "fast"}).At(20, 20), kWhitePixel);
}

TEST_P(Pictures, PrintWhenPasted)
{
    const Pagewell pagewell({"--size", "144x144"});
    pagewell.Run({"paste", pagewell.folder.Write("picture", GetParam().bytes)});
    const std::string job = pagewell.folder.Path("job.ps");
    pagewell.Run({"print", "-o", job});
    EXPECT_TRUE(LooksLike(DrawWithGhostscript(job, 144), Expected(144), 0.002));
}

TEST_P(Pictures, AreRefusedWhenCutShort)
{
    const Pagewell pagewell;
    const std::string& bytes = GetParam().bytes;
    const std::string path = pagewell.folder.Write("cut", bytes.substr(0, bytes.size() - 31));
    EXPECT_TRUE(pagewell.Refuses({"place", path, "--quiet"}, 1, "Invalid File"));
}

// Counts records and accepts them, so that drawing goes on to the end. The rest of a record is
// left to the base class.
struct Counter : qdf_BaseClass<IvrnServer_Display> {
    VRNStatus BeginRecord(const VRNDisplayRecord&) override
    {
        ++records;
        return kVRNSuccess;
    }

    int records = 0;
};

/// How many records the format that knows the bytes makes of them.
int CountRecords(const std::string& bytes)
{
    const auto counter = MakeVRN<Counter>();
    const auto idle = VRNNewIdleServer();
    // Bytes that no format describes are never drawn and count as 0 records.
    for (const GraphicFormat* format : AllFormats()) {
        if (format->Describe(bytes))
            format->Draw({bytes}, *MakeRef<RecordPort>(*counter, *idle, RecordPort::Options{}));
    }
    return counter->records;
}

TEST_P(Pictures, DrawNoMoreThanIsLeftAtEveryLengthAndSurviveEveryDamagedByte)
{
    const std::string& bytes = GetParam().bytes;
    int drawn = 0;
    for (size_t length = 0; length < bytes.size(); ++length) {
        // The exchange stores the count for this length in drawn and returns the one for the
        // length before. A longer beginning of a file may add records but must not lose any.
        const int before = std::exchange(drawn, CountRecords(bytes.substr(0, length)));
        ASSERT_GE(drawn, before) << length;
        // The count is ignored here: a damaged file may draw anything, as long as reading it comes
        // to an end without a crash.
        for (const char damage : {'\0', '\x7F', '\xFF'})
            CountRecords(std::string(bytes).replace(length, 1, 1, damage));
    }
    // By now drawn belongs to the file without its last byte. Without this check the test would
    // also pass if nothing had ever been drawn.
    EXPECT_GT(drawn, 8);
}

INSTANTIATE_TEST_SUITE_P(Samples, Pictures, testing::ValuesIn(SampleMetafiles()), testing::PrintToStringParamName());

TEST(PlacedPictures, GnuplotsEMFDrawsLikeItsPNG)
{
    // The margins are fixed, since each terminal leaves room for text in its own way.
    const auto plot = [](const std::string& terminal) {
        return OutputOf({"gnuplot"}, "set terminal " + terminal + R"(
            set margins at screen 0.1, at screen 0.9, at screen 0.1, at screen 0.9; unset key; unset tics
            set label 'Waves' at -9,1.6; set yrange [-2:2]
            plot cos(x) - 1 with filledcurves y=-2 lc 'blue', sin(x) lw 3 lc 'red')");
    };
    // 384 by 288 pixels at 96 to the inch are 288 by 216 points, which is also why the page is
    // rendered at 96 dpi below.
    const Placed placed(plot("emf size 384,288 font 'Arial,20'"), "288x216");
    EXPECT_TRUE(HasSize(placed.item, 287.04, 215.28));
    // The picture arrives almost a point smaller than the plot, so it is stretched to the full
    // size before its pixels are compared with those of the PNG.
    placed.Run({"resize", placed.item["id"].dump(), "288x216"});
    const std::string png = placed.folder.Write("plot.png", plot("pngcairo size 384,288 font 'Helvetica,20'"));
    // The two terminals round differently, and kern differently, by up to a pixel.
    EXPECT_TRUE(LooksLike(placed.Render({"--dpi", "96"}).Reduced(4), Picture::FromPNG(png).Reduced(4), 0.02));
}

TEST(PlacedPictures, FindTheirSizeWithoutAPlaceableHeaderAndBehindAFileHeader)
{
    // Selects a red brush and fills a rectangle from x 48 to 96 and from y 0 to bottom.
    const auto corner = [](WMFWriter wmf, int bottom) {
        return wmf.Add(0x02FC, {0, 255, 0, 0}).Add(0x012D, {0}).Add(0x061D, {0x21, 0xF0, bottom, 48, 0, 48}).Plain();
    };
    // At 96 units to the inch, the window of 192 by 96 is 144 by 72 points. Without a window the
    // size runs from the origin to the far corner of the drawing, 96 by 48 units or 72 by 36
    // points. In the fourth case a unit is a hundredth of an inch and y goes up, so 96 by 100
    // units give 69.12 by 72 points.
    const std::tuple<std::string, double, double> cases[] = {
        {corner(WMFWriter().Add(0x020C, {96, 192}), 48), 144, 72},
        {corner(WMFWriter().Add(0x020B, {96, 0}).Add(0x020C, {-96, 192}), 96), 144, 72},
        {corner({}, 48), 72, 36},
        {corner(WMFWriter().Add(0x0103, {4}), -100), 69.12, 72},
        {std::string(512, 'x') + PICTWriter().Add(0x0E, {0, 205}).Add(0x31, {0, 36, 36, 72}).Finish(100, 50), 100, 50},
    };
    for (const auto& [bytes, width, height] : cases) {
        const Placed placed(bytes);
        EXPECT_TRUE(HasSize(placed.item, width, height));
        const Picture picture = placed.Render();
        EXPECT_TRUE(IsNear(picture.At(50, 10), kRed)) << width;
        EXPECT_TRUE(IsNear(picture.At(20, 10), kWhitePixel)) << width;
    }
}

/// How many pixels of black the column at `x` holds between two rows.
double InkAcross(const Picture& picture, int x, int top, int bottom)
{
    // Reads red alone, which is enough for black on white. A black pixel and one with red at 128
    // add up to 1 + 127 / 255, about 1.5.
    double ink = 0;
    for (int y = top; y < bottom; ++y)
        ink += (255 - picture.At(x, y).red) / 255.0;
    return ink;
}

TEST(PlacedPictures, StrokeWithTheWidthsCapsAndDashesOfTheirPens)
{
    // At 1200 units to the inch and 288 dpi, a unit is 0.24 pixels; a pixel of the recording screen is 12.5 units.
    enum Style : int64_t { kSolid = 0, kDot = 2, kSquareCaps = 0x100, kFlatCaps = 0x200, kMiterJoins = 0x2000 };
    // A cosmetic pen, and any pen thinner than a pixel, draws the thinnest line of the device: one pixel at full ink.
    constexpr double kThinnest = 1;
    struct Line {
        int64_t style;
        int64_t width;
        int y;
        double ink; // in pixels across the line
        bool dotted = false;
    };
    const Line lines[] = {
        {kSolid, 0, 150, kThinnest},
        {kFlatCaps | kMiterJoins, 1, 300, kThinnest},
        {kFlatCaps | kMiterJoins, 6, 450, 1.44},
        {kFlatCaps, 25, 600, 6},
        {kFlatCaps | kDot, 50, 800, 12},
        {kFlatCaps | kDot, 2, 1000, kThinnest, true},
        {kFlatCaps | kMiterJoins, 2, 1150, kThinnest},
    };
    const int capsAt[] = {1300, 1600, 1900};
    WMFWriter wmf;
    int pens = 0;
    for (const Line& line : lines) {
        // A new object takes the first free slot, and none is ever deleted here, so pens counts
        // along with the slot numbers and selects the pen just made.
        wmf.Add(0x02FA, {line.style, line.width, 0, 0, 0}).Add(0x012D, {pens++});
        wmf.Add(0x0214, {line.y, 200}).Add(0x0213, {line.y, 2200});
    }
    for (const auto& [style, y] : {std::pair(kFlatCaps, capsAt[0]), {kSquareCaps, capsAt[1]}, {kSolid, capsAt[2]}}) {
        wmf.Add(0x02FA, {style, 100, 0, 0, 0}).Add(0x012D, {pens++});
        wmf.Add(0x0214, {y, 800}).Add(0x0213, {y, 1600});
    }
    // 2400 units at 1200 to the inch are 2 inches, just the 144 points of the page, so units map
    // to pixels without an offset.
    const Placed placed(wmf.Placeable(2400, 2400, 1200));
    const std::string job = placed.folder.Path("job.ps");
    placed.Run({"print", "-o", job});
    const auto at = [](int units) { return int(units * 0.24); };

    // Ghostscript draws without anti-aliasing at this size, so a line takes every pixel it touches.
    for (const auto& [picture, tolerance] :
         {std::pair(placed.Render({"--dpi", "288"}), 0.4), {DrawWithGhostscript(job, 288, 1), 1.0}}) {
        for (const Line& line : lines) {
            // These 40 rows hold the widest line, 12 pixels, and end short of its neighbours,
            // whose centres are at least 36 pixels away.
            const int top = at(line.y) - 20, bottom = at(line.y) + 20;
            int gaps = 0;
            double ink = 0;
            // The lines run from 200 to 2200, and starting and stopping 100 units inside keeps
            // their ends out of the count.
            for (int x = at(300); x < at(2100); ++x) {
                const double across = InkAcross(picture, x, top, bottom);
                gaps += across < 0.1;
                ink = std::max(ink, across);
            }
            // Dots of three pixels of the recording screen on a thin line, none on a wide one.
            EXPECT_EQ(gaps > 0, line.dotted) << line.width << ": " << gaps;
            // The dotted line is not measured in the Ghostscript picture, whose tolerance is 1;
            // there its gaps alone are checked.
            if (!line.dotted || tolerance < 1) {
                EXPECT_NEAR(ink, line.ink, tolerance) << line.width;
            }
        }
        const auto isInked = [&](int x, int y) { return picture.At(at(x), at(y)).red < 128; };
        // The lines are 100 units wide and end at 1600. Flat caps stop there, so 1625 is bare.
        // Square caps reach 1650 and fill the corner at (1645, +45). Round caps cover 1625 on the
        // axis but not that corner, which is 45 * sqrt(2), about 64 units, from the end and so
        // outside the radius of 50.
        EXPECT_FALSE(isInked(1625, capsAt[0]));
        EXPECT_TRUE(isInked(1645, capsAt[1] + 45));
        EXPECT_TRUE(isInked(1625, capsAt[2]));
        EXPECT_FALSE(isInked(1645, capsAt[2] + 45));
    }
}

TEST(PlacedPictures, FillWithPatternsInTheCurrentColors)
{
    WMFWriter wmf;
    // Sets a green background and red text, then selects a hatched brush in red. The second case
    // below extends a copy of this writer, so its own brush takes slot 1.
    wmf.Add(0x0201, {0xFF00, 0}).Add(0x0209, {255, 0}).Add(0x02FC, {2, 255, 0, 0}).Add(0x012D, {0});
    const auto filled = [](WMFWriter brushed) {
        return brushed.Add(0x061D, {0x21, 0xF0, 144, 144, 0, 0}).Placeable(144, 144, 72);
    };
    const std::string stripes = DIBHeader(1, 2, 1, 0, {0, 0xFFFFFF}) + Raw(0, 0x80);
    PICTWriter pict;
    pict.Add(0x0E, {0, 205}).Add(0x0F, {0, 341}).Add(0x09, {0, 0xFFFF, 0, 0}).Add(0x31, {0, 0, 144, 144});
    // A hatch, a monochrome bitmap and eight rows of bits, each with red across green at this height of a later cell.
    for (const std::string& bytes :
         {filled(wmf), filled(WMFWriter(wmf).Add(0x0142, {3, 0}, stripes).Add(0x012D, {1})), pict.Finish(144, 144)}) {
        // At 288 dpi a pattern row of the PICT is 4 pixels high and its cell of eight rows 32, so
        // row 96 begins a cell. Row 106 then falls into the third pattern row, whose bits are set,
        // and row 97 into the first, whose bits are clear.
        const Picture picture = Placed(bytes).Render({"--dpi", "288"});
        EXPECT_TRUE(IsNear(picture.At(107, 96 + 10), kRed));
        EXPECT_TRUE(IsNear(picture.At(107, 96 + 1), kGreen));
    }
}

/// Expects a row of bitmaps, each 8 points wide and high, that are red and green over blue and yellow.
void ExpectFourColors(const std::string& bytes, size_t count)
{
    const Picture picture = Placed(bytes).Render();
    // A bitmap has two by two pixels of 4 points each, so offsets 1 and 6 lie well inside the
    // first and the second.
    for (int i = 0; i < int(count); ++i) {
        const int x = 8 * i;
        EXPECT_THAT(
            (std::array{picture.At(x + 1, 1), picture.At(x + 6, 1), picture.At(x + 1, 6), picture.At(x + 6, 6)}),
            testing::ElementsAre(kRed, kGreen, kBlue, kYellow))
            << "bitmap " << i;
    }
}

TEST(Bitmaps, AreReadInEveryDepthAndEncodingOfWindows)
{
    // Rows are stored from the bottom up, so blue and yellow come first, except where the height
    // is negative. The run-length cases also hold more than fits: a literal run of three pixels
    // and a repeat of 200 in rows of two, where the surplus must not spill into the next row.
    const std::string bitmaps[] = {
        DIBHeader(2, 2, 4, 0, kColors) + ByteString({0x23, 0, 0, 0, 0x01, 0, 0, 0}),
        DIBHeader(2, -2, 8, 0, kColors) + ByteString({0, 1, 0, 0, 2, 3, 0, 0}),
        DIBHeader(2, 2, 16) + Shorts(0x001F, 0x7FE0, 0x7C00, 0x03E0),
        DIBHeader(2, 2, 16, 3, {0xF800, 0x07E0, 0x001F}) + Shorts(0x001F, 0xFFE0, 0xF800, 0x07E0),
        DIBHeader(2, 2, 32) + Raw(0x0000FF, 0xFFFF00, 0xFF0000, 0x00FF00),
        Raw(12) + Shorts(2, 2, 1, 24) + ByteString({255, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}),
        DIBHeader(2, 2, 8, 1, kColors) + ByteString({0, 3, 2, 3, 1, 0, 0, 0, 1, 0, 200, 1, 0, 1}),
        DIBHeader(2, 2, 4, 2, kColors) + ByteString({2, 0x23, 0, 0, 0, 3, 0x01, 0x20, 0, 1}),
    };
    WMFWriter wmf;
    int x = 0;
    // x counts the bitmaps as it places them 8 units apart, so after the last one it is also the
    // number to check.
    for (const std::string& bitmap : bitmaps)
        wmf.Add(0x0B41, {0x20, 0xCC, 2, 2, 0, 0, 8, 8, 0, 8 * x++}, bitmap);
    // The lower right of a larger bitmap, counted from its first row.
    wmf.Add(0x0F43, {0x20, 0xCC, 0, 2, 2, 0, 1, 8, 8, 0, 8 * x++},
            DIBHeader(3, 3, 8, 0, kColors) + ByteString({0, 2, 3, 0, 3, 0, 1, 0, 2, 2, 2, 0}));
    ExpectFourColors(wmf.Placeable(144, 144, 72), x);
}

TEST(Bitmaps, AreReadInEveryDepthAndPackingOfQuickDraw)
{
    struct Case {
        uint16_t opcode;
        std::string header;
        Numbers rows;
    };
    // The first number of a header is the length of a row in bytes. Below 8 the rows are not
    // packed, whatever the opcode. In {4, 0, 0, -6, 1}, 4 is the packed length, then comes one
    // literal 0 and then 1 seven times, 8 bytes in all. In the next row -128 does nothing. The
    // rows of 252 and 222 bytes have a packed length of two bytes and end early.
    const Case cases[] = {
        {0x90, PixMapHeader(2, 2, 2, 2, 0, kColors), {0x10, 0, 0xB0, 0}},
        {0x98, PixMapHeader(2, 2, 2, 4, 0, kColors), {0x01, 0, 0x23, 0}},
        {0x98, PixMapHeader(8, 2, 2, 8, 0, kColors), {4, 0, 0, -6, 1, 5, 0, 2, -128, -6, 3}},
        {0x98, PixMapHeader(252, 2, 2, 8, 0, kColors), {0, 3, 1, 0, 1, 0, 3, 1, 2, 3}},
        {0x98, PixMapHeader(222, 2, 2, 8, 0, kColors), {0, 3, 1, 0, 1, 0, 3, 1, 2, 3}},
        {0x9A, PixMapHeader(8, 2, 2, 16, 3), {6, 0, 0x7C, 0, -2, 0x03, 0xE0, 5, 1, 0, 0x1F, 0x7F, 0xE0}},
        {0x9A, PixMapHeader(8, 2, 2, 32, 1), {0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 255, 0}},
        {0x9A, PixMapHeader(8, 2, 2, 32, 2), {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}},
    };
    PICTWriter pict;
    int x = 0;
    for (const Case& each : cases) {
        // Opcode 0x9A has two more words ahead of its header. After the header come the source
        // rectangle, the target rectangle, 8 points further right each time, and the transfer
        // mode.
        pict.Add(each.opcode, each.opcode == 0x9A ? Numbers{0, 255} : Numbers{},
                 each.header + BigWords({0, 0, 2, 2, 0, x, 8, x + 8, 0}) + ByteString(each.rows));
        x += 8;
    }
    ExpectFourColors(pict.Finish(144, 144), std::size(cases));
}

TEST(Bitmaps, LetWhatLiesBeneathShowThroughAMaskAndGapsInRuns)
{
    WMFWriter wmf;
    wmf.Add(0x02FC, {0, 0xFF00, 0, 0}).Add(0x012D, {0}).Add(0x061D, {0x21, 0xF0, 144, 144, 0, 0});
    // Masking takes two steps. This AND blackens the left half and leaves the green on the right,
    // and the OR that follows puts red into the black and adds nothing to the green.
    wmf.Add(0x0B41, {0xC6, 0x88, 1, 2, 0, 0, 8, 16, 0, 0}, DIBHeader(2, 1, 1, 0, {0, 0xFFFFFF}) + Raw(0x40));
    wmf.Add(0x0B41, {0x86, 0xEE, 1, 2, 0, 0, 8, 16, 0, 0}, DIBHeader(2, 1, 32) + Raw(0xFF0000, 0));
    // The bytes 0, 2, 1, 0 move one pixel to the right without drawing, so the green beneath has
    // to stay visible there. The next pixel is then set to index 2, blue.
    wmf.Add(0x0B41, {0x20, 0xCC, 1, 2, 0, 0, 8, 16, 0, 16},
            DIBHeader(2, 1, 8, 1, kColors) + ByteString({0, 2, 1, 0, 1, 2, 0, 1}));
    // A few bytes that claim a huge bitmap draw nothing.
    wmf.Add(0x0B41, {0x20, 0xCC, 1, 1, 0, 0, 8, 8, 0, 32}, DIBHeader(900000, 900000, 8, 1, kColors) + Shorts(1, 0x100));
    const Picture picture = Placed(wmf.Placeable(144, 144, 72)).Render();
    EXPECT_THAT(
        (std::array{picture.At(4, 4), picture.At(12, 4), picture.At(20, 4), picture.At(28, 4), picture.At(36, 4)}),
        testing::ElementsAre(kRed, kGreen, kGreen, kBlue, kGreen));
}

} // namespace
