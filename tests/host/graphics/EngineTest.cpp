/*
 * Checks the drawing engine from single colours up to recorded pages: calculator functions, colour
 * conversion, image decoding, fonts, and ports that paint pixels or record marks. Drawing tests
 * send Port calls to a Sheet, a small image with a port over it, and read pixels back as samples
 * from 0 to 255, while device colours go in as floats from 0 to 1. The same calls can go to a
 * sheet, a recorder or both at once, which lets direct drawing be compared with playback.
 */
#include "host/graphics/DisplayListPort.h"
#include "host/graphics/FontSet.h"
#include "host/graphics/MultiplexPort.h"
#include "tests/host/graphics/Sheet.h"
#include "tests/support/Files.h"

#include <gmock/gmock.h>
#include <malloc.h>
#include <thread>

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

namespace {

using Samples = std::vector<int>;

const Samples kWhite = {255, 255, 255};
const Samples kRed = {255, 0, 0};

Ref<ColorSpace> Gold()
{
    return ColorSpace::Separation("Gold", ColorSpace::CMYK(), std::vector{0.0f, 0.2f, 1.0f, 0.0f});
}

void FillRect(Port& port, const TDXRect& rect, Ref<ColorSpace> space = ColorSpace::RGB(),
              std::vector<float> color = {1, 0, 0})
{
    // The colour stays set on the port after the call, while NewPath drops a path left over from
    // earlier calls so that the rectangle is filled alone.
    port.SetColor(std::move(space), std::move(color));
    port.NewPath();
    port.AddRectangle(rect);
    port.Fill();
}

/// Sets the text by the font's advances, starting at the matrix's translation.
Ref<GlyphRun> TextRun(const Ref<Font>& font, const TDXMatrix& textMatrix, std::u32string_view text)
{
    std::vector<Glyph> glyphs;
    TDXPoint pen;
    for (const char32_t character : text) {
        const GlyphID id = font->GlyphFor(character);
        // The pen moves in units of the font size and the matrix takes it to the port's units:
        // after an advance of 0.722, a scale of 100 and an offset of 7 put the next glyph at 79.2.
        glyphs.push_back({id, character, textMatrix.Apply(pen)});
        pen.x += font->Advance(id);
    }
    return MakeRef<GlyphRun>(font, textMatrix, std::move(glyphs));
}

// Keeps the half of a 10 by 10 square where x + y is below 10. The third side needs no line, since
// clipping closes an open subpath.
void ClipToTriangle(Port& port)
{
    port.MoveTo(0, 0);
    port.LineTo(10, 0);
    port.LineTo(0, 10);
    port.Clip();
}

Samples SamplesOf(const Image& image)
{
    return {image.Pixels(), image.Pixels() + image.RowBytes() * image.Height()};
}

Pixel PixelOf(const std::vector<float>& rgb)
{
    return {ToSample(rgb[0]), ToSample(rgb[1]), ToSample(rgb[2])};
}

TEST(Function, CalculatorFollowsPostScript)
{
    using enum TDXOperator;
    using Program = TDXCalculatorProcedure;
    // Run with a copy of itself on the stack, this procedure duplicates that copy and calls it,
    // without end. The evaluator has to stop it, and zeros are the expected result.
    const Program again = {{kDup}, {true}, {kExch}, {kIf}};
    // Each program starts with 3 5 on the stack. In the second, 7 3 -1 roll turns 3 5 7 into 5 7
    // 3, and idiv leaves 5 2. In the third, 3 is less than 5, so mul runs and 0 index copies the
    // 15. Division by zero, or one value left where two are due, gives zeros for both results.
    const struct {
        Program program;
        std::vector<float> results;
    } cases[] = {
        {{{kExch}, {kSub}, {kDup}, {kNeg}}, {2, -2}},
        {{{7}, {3}, {-1}, {kRoll}, {kIdiv}}, {5, 2}},
        {{{2}, {kCopy}, {kLt}, {Program{{kMul}}}, {Program{{kAdd}}}, {kIfelse}, {0}, {kIndex}}, {15, 15}},
        {{{kGt}, {kNot}, {Program{{-1}, {0}, {kAtan}, {1}, {3}, {kBitshift}}}, {kIf}}, {270, 8}},
        {{{0}, {kDiv}}, {0, 0}},
        {{{kPop}}, {0, 0}},
        {{{again}, {kDup}, {true}, {kExch}, {kIf}}, {0, 0}},
    };
    for (const auto& [program, expected] : cases) {
        // Inputs and results are clipped to these ranges, which are wide enough to leave values
        // such as 270 alone.
        const std::vector<TDXRange> wide(2, {-999, 999});
        std::vector<float> results(2);
        Function(wide, wide, program).Evaluate(std::vector<float>{3, 5}.data(), results.data());
        EXPECT_THAT(results, Pointwise(FloatNear(1e-3), expected));
    }
}

TEST(ColorConverter, ConvertsColoursAndPixelsAlike)
{
    const Ref<ColorSpace> plates = ColorSpace::NChannel({ColorSpace::CMYK(), Gold()});
    // Gold goes through its CMYK equivalent unless the destination has a Gold channel, which then
    // takes the tint as it is. "All" marks each of the five plates. Going from plates to CMYK,
    // inks combine by what they let through: magenta 0.5 under Gold's 0.2 gives 1 - 0.5 * 0.8 =
    // 0.6.
    const struct {
        Color color;
        Ref<ColorSpace> destination;
        std::vector<float> expected;
    } cases[] = {
        {{ColorSpace::CMYK(), {1, 0, 0, 0}}, ColorSpace::RGB(), {0, 174 / 255.0, 239 / 255.0}},
        {{ColorSpace::Gray(), {0.2}}, ColorSpace::CMYK(), {0, 0, 0, 0.8}},
        {{ColorSpace::Lab(), {54.3, 81, 70}}, ColorSpace::RGB(), {1, 0, 0}},
        {{Gold(), {0.5}}, ColorSpace::CMYK(), {0, 0.1, 0.5, 0}},
        {{Gold(), {0.5}}, plates, {0, 0, 0, 0, 0.5}},
        {{ColorSpace::Separation("All", ColorSpace::Gray(), std::vector{0.0f}), {1}}, plates, {1, 1, 1, 1, 1}},
        {{plates, {0.4, 0.5, 0, 0, 1}}, ColorSpace::CMYK(), {0.4, 0.6, 1, 0}},
        {{ColorSpace::NChannel({ColorSpace::Gray(), Gold()}), {0.2, 0.6}}, plates, {0, 0, 0, 0.8, 0.6}},
    };
    for (const auto& [color, destination, expected] : cases) {
        EXPECT_THAT(ConvertColor(color, destination), Pointwise(FloatNear(0.02), expected));

        constexpr int32_t kManyPixels = 10000;
        std::vector<uint8_t> pixels;
        // Each component is scaled by its own range, which Lab needs because its values do not run
        // from 0 to 1.
        for (int32_t i = 0; i < kManyPixels; ++i)
            std::transform(color.values.begin(), color.values.end(), color.space->Ranges().begin(),
                           std::back_inserter(pixels), ToSample);
        const Samples all =
            SamplesOf(*Image::FromBytes({color.space, {0, 0, kManyPixels, 1}}, pixels)->Converted(destination));
        // Compares the last pixel, counted back from the end. Pixels get a tolerance of 12 in 255,
        // about 0.047, where the single colour above is held to 0.02.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(all[all.size() - expected.size() + i], expected[i] * 255, 12) << i;
    }
}

TEST(ColorConverter, AMemoOfColoursLeavesEveryPixelAsItWas)
{
    // A row too wide for the exact road, then rows that meet its colours again, in runs and alone.
    for (const auto& [source, destination] : {std::pair{ColorSpace::CMYK(), ColorSpace::RGB()},
                                              {ColorSpace::RGB(), ColorSpace::CMYK()},
                                              {ColorSpace::Gray(), ColorSpace::Lab()}}) {
        const ColorConverter converter(source, destination);
        // One memo serves all three rows, so the later ones meet colours it already holds. Each
        // pair of spaces gets a new memo, as its contents depend on the converter.
        ColorMemo memo;
        const size_t in = source->ComponentCount(), out = destination->ComponentCount();
        for (const size_t width : {size_t(9000), size_t(300), size_t(40)}) {
            std::vector<uint8_t> row(width * in);
            // At width 300 a colour lasts three pixels, elsewhere one. In RGB, pixel 6 of that row
            // has step 2 and becomes 2, (2 + 40) * 2 = 84, (2 + 80) * 3 = 246, the same colour as
            // pixel 2 of the other rows.
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = uint8_t((i / in / (width == 300 ? 3 : 1) + i % in * 40) * (i % in + 1));
            std::vector<uint8_t> alone(width * out), remembered(width * out);
            converter.ConvertPixels(row.data(), alone.data(), width);
            converter.ConvertPixels(row.data(), remembered.data(), width, memo);
            EXPECT_EQ(remembered, alone) << width;
        }
    }
}

TEST(ColorConverter, AMemoOfColoursStaysSmallOverAPhotograph)
{
    // Rows of colours never met before, as a photograph has them: the memo keeps a bounded number.
    const ColorConverter converter(ColorSpace::RGB(), ColorSpace::CMYK());
    constexpr size_t kWidth = 4096, kRows = 192;
    std::vector<uint8_t> row(kWidth * 3), converted(kWidth * 4), alone(kWidth * 4);
    // Both counts are needed: glibc maps large blocks apart from the heap, and uordblks leaves
    // those out.
    const auto inUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    const size_t before = inUse();
    size_t most = before;
    {
        ColorMemo memo;
        for (size_t y = 0; y < kRows; ++y) {
            for (size_t x = 0; x < kWidth; ++x) {
                // A running number split over three bytes: 4096 * 192 = 786,432 colours stay below
                // 2^24, so none comes twice.
                const size_t color = y * kWidth + x;
                row[x * 3] = uint8_t(color), row[x * 3 + 1] = uint8_t(color >> 8),
                        row[x * 3 + 2] = uint8_t(color >> 16);
            }
            converter.ConvertPixels(row.data(), converted.data(), kWidth, memo);
            most = std::max(most, inUse());
        }
        converter.ConvertPixels(row.data(), alone.data(), kWidth);
        EXPECT_EQ(converted, alone);
    }
    constexpr size_t kMegabyte = 1 << 20;
    // Merely storing every colour, at 3 bytes in and 4 out, would take 5.25 megabytes, so a memo
    // that drops nothing fails here.
    EXPECT_LT((most - before) / kMegabyte, 4);
}

TEST(ColorProfile, EmbeddedProfilesAreHeededAndJunkIsRefused)
{
    const Ref<ColorProfile> wide = ColorProfile::FromBytes(ReadFile("/usr/share/color/icc/ghostscript/rommrgb.icc"));
    ASSERT_TRUE(wide);
    EXPECT_THAT(wide->Description(), testing::HasSubstr("ROMM"));
    // With the profile ignored, 0.5 would come out near 128; the profile's own tone curve makes it
    // 146.
    EXPECT_TRUE(IsNear(PixelOf(ConvertColor({ColorSpace::Calibrated(wide), {0.5, 0.5, 0.5}}, ColorSpace::RGB())),
                       {146, 146, 146}));
    EXPECT_FALSE(ColorProfile::FromBytes(wide->Bytes().substr(0, 100)));
}

TEST(ColorProfile, GhostscriptReadsTheLabColourSpaceAsWeDo)
{
    const ScratchFolder folder;
    const std::string page = "%!PS\n<</PageSize [9 9]>> setpagedevice " +
                             ColorProfile::Default(TDXColorFamily::kLab)->PostScriptColorSpace() +
                             " setcolorspace 60 30 -40 setcolor 0 0 9 9 rectfill showpage";
    EXPECT_TRUE(IsNear(DrawWithGhostscript(folder.Write("lab.ps", page)).At(4, 4),
                       PixelOf(ConvertColor({ColorSpace::Lab(), {60, 30, -40}}, ColorSpace::RGB())), 8));
}

TEST(Image, DecodesEveryDepthAndLayout)
{
    const TDXIntRect two{5, 5, 7, 6};
    const Ref<ColorSpace> gray = ColorSpace::Gray();
    // Samples are packed from the high bits and brought to 8 bits. With the decode range reversed,
    // a 4-bit 3 is 51 and turns into 255 - 51 = 204. Of 12 and 16 bits the top 8 remain, so 0x456
    // gives 0x45. The Indexed byte 0x30 holds indices 0 and 3, and 3, beyond the last entry, is
    // held to index 1. The 32-bit layout keeps its leading byte.
    const struct {
        ImageFormat format;
        std::vector<uint8_t> bytes;
        Samples expected;
    } cases[] = {
        {{gray, two, 1}, {0x80}, {255, 0}},
        {{gray, two, 4, false, {{1, 0}}}, {0x3F}, {204, 0}},
        {{gray, two, 12}, {0x12, 0x34, 0x56}, {0x12, 0x45}},
        {{gray, two, 16}, {0x12, 0x34, 0x56, 0x78}, {0x12, 0x56}},
        {{ColorSpace::Indexed(ColorSpace::RGB(), {1, 2, 3, 4, 5, 6}), two, 2}, {0x30}, {1, 2, 3, 4, 5, 6}},
        {ImageFormat::OfDepth(ColorSpace::RGB(), two, 32), {9, 1, 2, 3, 8, 4, 5, 6}, {9, 1, 2, 3, 8, 4, 5, 6}},
    };
    for (const auto& [format, bytes, expected] : cases)
        EXPECT_EQ(SamplesOf(*Image::FromBytes(format, bytes)->Resampled(2, 1)), expected);

    EXPECT_THAT(SamplesOf(*Image::FromBytes({gray, {0, 0, 2, 2}}, {0, 100, 200, 100})->Resampled(1, 1)),
                ElementsAre(100));
    EXPECT_THROW(Image::FromBytes({gray, two}, {0}), GraphicsError);
    // 2^40 pixels of four bytes must be refused with the engine's own error, not with a failed
    // allocation or a wrapped size.
    EXPECT_THROW(Image::Allocate({ColorSpace::CMYK(), {0, 0, 1 << 20, 1 << 20}}), GraphicsError);
}

TEST(Image, IsPulledInBandsOnlyWhenItShows)
{
    std::vector<TDXIntRect> asked;
    const Ref<Image> image = Image::FromSource(
        {ColorSpace::Gray(), {0, 100, 2048, 1124}}, [&](const TDXIntRect& area, uint8_t* pixels, size_t rowBytes) {
            asked.push_back(area);
            std::fill_n(pixels, rowBytes * area.Height(), asked.size() == 1 ? 0 : 200);
        });
    const Sheet sheet(ColorSpace::Gray(), 8, 8);
    // Untransformed, the image begins at y = 100, below the 8 by 8 sheet, so its source must not
    // be called.
    sheet.port->ShowImage(image, {});
    EXPECT_TRUE(asked.empty());

    // Brings the 2048 by 1024 image onto the whole sheet. Bands of 512 rows meet at 512 / 128 = 4,
    // so row 1 shows the first band, filled with 0, and row 6 the second, filled with 200.
    sheet.port->ShowImage(image, TDXMatrix::Translation(0, -100).Then(TDXMatrix::Scaling(1 / 256.0, 1 / 128.0)));
    EXPECT_THAT(asked, ElementsAre(TDXIntRect{0, 100, 2048, 612}, TDXIntRect{0, 612, 2048, 1124}));
    EXPECT_THAT(sheet.At(4, 1), ElementsAre(0));
    EXPECT_THAT(sheet.At(4, 6), ElementsAre(200));
}

TEST(Font, StandardFontsAreFoundWithTheirMetrics)
{
    for (const char* name : {"AvantGarde-DemiOblique", "Bookman-Light", "Courier", "Helvetica-Narrow-BoldOblique",
                             "NewCenturySchlbk-BoldItalic", "Palatino-Roman", "Symbol", "Times-Italic",
                             "ZapfChancery-MediumItalic", "ZapfDingbats"})
        EXPECT_TRUE(Font::Find(name)) << name;
    EXPECT_FALSE(Font::Find("NoSuchFont"));
    EXPECT_FALSE(FontSet(false).Find("Courier"));
    EXPECT_FALSE(Font::FromBytes("no font"));

    const Ref<GlyphRun> run = TextRun(FontSet(true).Find("Helvetica"), {100, 0, 0, 100, 7, 0}, U"Hé");
    EXPECT_NEAR(run->Glyphs()[1].origin.x, 7 + 72.2, 0.1);
    EXPECT_EQ(run->GetFont()->GlyphName(run->Glyphs()[1].id), "eacute");
}

TEST(Port, APathStaysWhereItWasBuiltAndComesBackWithItsState)
{
    const Sheet sheet(ColorSpace::RGB(), 20, 20);
    Port& port = *sheet.port;
    port.SetColor(ColorSpace::RGB(), {1, 0, 0});
    // Points are transformed as they are added: this one stays at (0, 4), while (5, 1) after the
    // scaling lands at (20, 4). The stroke uses the matrix in force when it is drawn, so a width
    // of 1 covers y from 2 to 6.
    port.MoveTo(0, 4);
    port.Scale(4, 4);
    port.LineTo(5, 1);
    port.GSave();
    // This would add a line down the right edge and redden (19, 12). The path belongs to the saved
    // state, so GRestore takes the segment away again.
    port.LineTo(5, 5);
    port.GRestore();
    port.Stroke();
    EXPECT_EQ(sheet.At(1, 2), kRed);
    EXPECT_EQ(sheet.At(18, 5), kRed);
    EXPECT_EQ(sheet.At(19, 12), kWhite);
}

TEST(RasterPort, PixelsAreCurrentWhileAClipIsOpen)
{
    std::vector<uint8_t> pixels(10 * 48);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = i % 4 ? 255 : 0;
    const Ref<Image> image =
        Image::Over(ImageFormat::OfDepth(ColorSpace::RGB(), {0, 0, 10, 10}, 32), pixels.data(), 48, {});
    const auto at = [&](int x, int y) {
        // The range starts at the image's pointer and ends in the vector, which is valid only
        // because Image::Over works on the vector's own memory.
        return Samples(image->Pixels() + y * 48 + x * 4, &pixels[y * 48 + x * 4 + 4]);
    };
    RasterPort port(image);
    ClipToTriangle(port);
    FillRect(port, {0, 0, 10, 4});
    EXPECT_THAT(at(1, 1), ElementsAre(255, 255, 0, 0));

    port.SetOpacity(0.5);
    FillRect(port, {0, 4, 10, 10});
    // The leading byte holds coverage, here half of 255, and the colour is not multiplied by it:
    // red stays 255.
    EXPECT_THAT(at(1, 5), ElementsAre(testing::AnyOf(126, 127, 128), 255, 0, 0));
    EXPECT_THAT(at(8, 8), ElementsAre(0, 255, 255, 255));
}

TEST(RasterPort, OverprintingKeepsThePlatesThatAMarkLacks)
{
    const Ref<ColorSpace> black = ColorSpace::Separation("Black", ColorSpace::Gray(), std::vector{0.0f});
    // The plates start at 102, which is 0.4. Overprinted, a CMYK mark leaves the plates it has at
    // zero, while white Gray clears the four process plates and spares Gold. A separation touches
    // its own plate, even with a tint of 0. Stripped of overprint, a mark clears the plates it
    // does not use.
    const struct {
        Color color;
        Samples overprinted;
        Samples stripped;
    } cases[] = {
        {{ColorSpace::CMYK(), {0, 1, 0, 0}}, {102, 255, 102, 102, 102}, {0, 255, 0, 0, 0}},
        {{ColorSpace::Gray(), {1}}, {0, 0, 0, 0, 102}, {0, 0, 0, 0, 0}},
        {{Gold(), {0.2}}, {102, 102, 102, 102, 51}, {0, 0, 0, 0, 51}},
        {{black, {0}}, {102, 102, 102, 0, 102}, {0, 0, 0, 0, 0}},
    };
    const Ref<ColorSpace> plates = ColorSpace::NChannel({ColorSpace::CMYK(), Gold()});
    for (const auto& [color, overprinted, stripped] : cases) {
        DisplayListPort recorder;
        recorder.SetOverprint(true);
        FillRect(recorder, {0, 0, 1, 1}, color.space, color.values);
        recorder.ShowImage(Image::FromBytes({black, {1, 0, 2, 1}}, {255}), {});

        const Sheet sheet(plates, 2, 1);
        FillRect(*sheet.port, {0, 0, 2, 1}, plates, std::vector(5, 0.4f));
        recorder.GetDisplayList()->Play(*sheet.port);
        EXPECT_EQ(sheet.At(0, 0), overprinted);
        EXPECT_THAT(sheet.At(1, 0), ElementsAre(102, 102, 102, 255, 102));

        // Plays over the sheet that already carries the first result. It needs no new background,
        // because marks without overprint replace all five plates.
        StripOverprintPort filter(sheet.port);
        recorder.GetDisplayList()->Play(filter);
        EXPECT_EQ(sheet.At(0, 0), stripped);
        EXPECT_THAT(sheet.At(1, 0), ElementsAre(0, 0, 0, 255, 0));
    }
}

TEST(RasterPort, EachOfManyInksKeepsToItsChannelUnderATranslucentColour)
{
    constexpr int32_t kInks = 6;
    constexpr float kOpacity = 0.85f;
    std::vector<Ref<ColorSpace>> parts{ColorSpace::CMYK()};
    for (const char* ink : {"Gold", "Teal", "Rose", "Lime", "Plum", "Sand"})
        parts.push_back(ColorSpace::Separation(ink, ColorSpace::Gray(), std::vector{0.0f}));
    const Ref<ColorSpace> plates = ColorSpace::NChannel(std::move(parts));
    // Inks are numbered from 1, so this is the index of the last process channel: after four of
    // those, ink 1 is in channel 4 and ink 6 in channel 9.
    const size_t firstInk = kProcessColorants.size() - 1;

    for (const bool inGroup : {false, true}) {
        const Sheet sheet(plates, kInks + 1, 1);
        for (int32_t ink = 1; ink <= kInks; ++ink) {
            std::vector<float> solid(firstInk + 1 + kInks);
            solid[firstInk + ink] = 1;
            FillRect(*sheet.port, {float(ink), 0, float(ink + 1), 1}, plates, solid);
        }
        {
            // Must go out of scope before the pixels are read: that ends the group as well as the
            // opacity.
            const SavedPortState saved(*sheet.port);
            if (inGroup)
                sheet.port->BeginGroup({.bounds = {0, 0, kInks + 1, 1}, .opacity = kOpacity, .isolated = true});
            else
                sheet.port->SetOpacity(kOpacity);
            FillRect(*sheet.port, {0, 0, kInks + 1, 1});
        }

        // Column x holds ink x alone and column 0 none. Red at 0.85 lets 0.15 * 255, about 38, of
        // an ink through; a nonzero sample in another ink's channel means that channels were mixed
        // up.
        for (int32_t x = 0; x <= kInks; ++x) {
            const std::vector<int> pixel = sheet.At(x, 0);
            for (int32_t ink = 1; ink <= kInks; ++ink) {
                if (ink == x)
                    EXPECT_NEAR(pixel[firstInk + ink], 38, 2) << "ink " << ink << " shows through, group " << inGroup;
                else
                    EXPECT_EQ(pixel[firstInk + ink], 0) << "ink " << ink << " at " << x << ", group " << inGroup;
            }
        }
    }
}

TEST(RasterPort, IgnoredProfilesAreRecordedAndMakeDeviceColors)
{
    const auto wide =
        ColorSpace::Calibrated(ColorProfile::FromBytes(ReadFile("/usr/share/color/icc/ghostscript/a98.icc")));
    DisplayListPort recorder;
    FillRect(recorder, {0, 0, 1, 1}, wide, {0.4, 0.8, 0.2});
    // Affects marks recorded from here on: the first rectangle keeps its profile, the second has
    // its numbers taken as device RGB, 0.4 * 255 = 102.
    recorder.IgnoreProfiles(TDXColorFamily::kRGB);
    FillRect(recorder, {1, 0, 2, 1}, wide, {0.4, 0.8, 0.2});
    const Sheet sheet(ColorSpace::RGB(), 2, 1);
    recorder.GetDisplayList()->Play(*sheet.port);
    EXPECT_LT(sheet.At(0, 0)[0], 50);
    EXPECT_THAT(sheet.At(1, 0), ElementsAre(102, 204, 51));
}

TEST(RasterPort, ImageAndClientPaintsShowOnlyInsideTheShape)
{
    struct RedClient : PaintClient {
        void Play(Port& port) const override { FillRect(port, {0, 0, 1, 2}); }
    };
    const Ref<Image> red = Image::FromBytes({ColorSpace::RGB(), {0, 0, 1, 1}}, {255, 0, 0});
    // Either paint covers 10 by 20 after scaling and the shape is 20 by 10, so red may show only
    // where they overlap. (15, 5) lies in the shape without paint, (5, 15) in the paint outside
    // the shape.
    for (const Paint::Content& content : {Paint::Content(ImagePattern{red, TDXMatrix::Scaling(1, 2)}),
                                          Paint::Content(Ref<PaintClient>(new RedClient))}) {
        const Sheet sheet(ColorSpace::RGB(), 20, 20);
        sheet.port->SetPaint(MakeRef<Paint>(content), TDXMatrix::Scaling(10, 10));
        sheet.port->AddRectangle({0, 0, 20, 10});
        sheet.port->Fill();
        EXPECT_EQ(sheet.At(5, 5), kRed);
        EXPECT_EQ(sheet.At(15, 5), kWhite);
        EXPECT_EQ(sheet.At(5, 15), kWhite);
    }
}

TEST(DisplayList, RecordsWhileDrawingAndPlaysTheSameOnSeveralThreads)
{
    const Sheet direct(ColorSpace::RGB(), 20, 20);
    const Ref<DisplayListPort> recorder = MakeRef<DisplayListPort>();
    // Set before the ports are joined, so the recording does not contain this scale and each
    // player has to apply it itself.
    direct.port->Scale(2, 2);
    {
        MultiplexPort both;
        both.AppendPort(recorder);
        both.AppendPort(direct.port);
        ClipToTriangle(both);
        FillRect(both, {0, 0, 10, 10}, Gold(), {1});
        both.SetColor(ColorSpace::Gray(), {0});
        both.ShowText(TextRun(Font::Find("Times-Roman"), {9, 0, 0, -9, 0, 7}, U"A"));
    }
    EXPECT_EQ(direct.port->SaveDepth(), 0u);
    const Ref<DisplayList> list = recorder->GetDisplayList();
    // Drawn after the list was taken; were the list still tied to the recorder, this red would
    // show up in every playback below.
    FillRect(*recorder, {0, 0, 10, 10});

    const Samples expected = SamplesOf(*direct.image);
    // Declared after the list and the expected samples, so the threads are joined before what they
    // refer to is destroyed.
    std::vector<std::jthread> players;
    for (int i = 0; i < 4; ++i) {
        players.emplace_back([&] {
            const Sheet sheet(ColorSpace::RGB(), 20, 20);
            sheet.port->Scale(2, 2);
            // A progress callback that returns true cancels: Play returns false, and the sheet is
            // still white.
            EXPECT_FALSE(list->Play(*sheet.port, [](float) { return true; }));
            EXPECT_EQ(sheet.At(1, 1), kWhite);
            EXPECT_TRUE(list->Play(*sheet.port));
            EXPECT_NE(sheet.At(1, 1), kWhite);
            EXPECT_EQ(SamplesOf(*sheet.image), expected);
        });
    }
}

} // namespace
