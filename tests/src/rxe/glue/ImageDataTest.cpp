// What an EPS item tells of its image, and the drawing roads that the command has no option for.
#include "host/document/Document.h"
#include "host/document/placing/Placing.h"
#include "host/graphics/ColorProfile.h"
#include "host/graphics/Image.h"
#include "host/graphics/RasterPort.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "host/postscript/ParserStatistics.h"
#include "rxe/glue/FilterXferBytes.h"
#include "rxe/glue/IRastronixEPSImageData.h"
#include "rxe/glue/RXEJPEGFilter.h"
#include "rxe/glue/RastronixOpening.h"
#include "sdk/drawing/IPortAttributes.h"
#include "sdk/images/IImageCache.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/HostTest.h"
#include "tests/support/Picture.h"
#include "tests/support/Programs.h"
#include "tests/support/RastronixFile.h"

#include <cstdio>

using File = RastronixFile;

namespace {

const File::Ink kGold{"Gold", {0, 0.2, 1, 0.1}};
const File::Ink kTeal{"Teal", {1, 0, 0.5, 0}};

// Places files on page 1 of a new document and looks at them through the item's image data or
// through drawings of the page. The files are numbered from 1, so items placed earlier keep theirs
// and a test can name a plate, such as image1.eps.5.
class ImageData : public HostTest {
protected:
    InterfacePtr<IRastronixEPSImageData> Place(const File& file)
    {
        const std::string path = file.Write(fFolder, "image" + std::to_string(++fFiles) + ".eps");
        const auto stream = StreamUtil::CreateFileStreamRead(PWFile(path));
        return InterfacePtr<IRastronixEPSImageData>(PlaceStream(stream, fDocument->GetPage(1), {}, Vq::kSuppressUI));
    }

    Picture Render(double dpi, DrawPreset preset = DrawPreset::kHighQuality) const
    {
        // A drawing that fails or is cancelled has no value, so value() throws and ends the test.
        const PagePixels page = RenderPage(fDocument->GetPage(1), dpi, preset).value();
        return {page.width, page.height, page.rgb};
    }

    /// Draws the page at 72 dpi with one option more than the preset has.
    Picture RenderWith(PortOption option, XoReal value) const
    {
        // A Letter page in points, which at 72 dpi is one pixel for each point.
        const int width = 612, height = 792;
        Picture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3, 0xFF)};
        // The port draws straight into the picture's own bytes, which start out white. The option
        // is set after the preset and before the drawing, and the flush comes before the picture
        // is handed back.
        const auto target = MakeRef<RasterPort>(
            Image::Over({ColorSpace::RGB(), {0, 0, width, height}}, picture.rgb.data(), size_t(width) * 3, {}));
        const auto port = NewGraphicsPort(*target, DrawPreset::kHighQuality);
        InterfacePtr<IPortAttributes>(port)->SetOption(option, value);
        EXPECT_TRUE(DrawPage(fDocument->GetPage(1), port, DrawPreset::kHighQuality));
        target->Flush();
        return picture;
    }

    static Ref<Image> ImageOf(IRastronixEPSImageData* data, XoMatrix& matrix)
    {
        // Adopt takes over the reference that comes with the handle. An image that cannot be made
        // gives an empty Ref.
        return Ref<Image>::Adopt(FromHandle<Image>(data->CreateImage(matrix, nullptr)));
    }

    std::unique_ptr<Document> fDocument = Document::New();
    int fFiles = 0;
};

TEST_F(ImageData, TellsWhyAFileCannotBeRead)
{
    // A file that cannot be read is still placed and still yields its image data; the reason
    // appears when the data are asked for.
    const std::pair<File, RastronixOpenCode> cases[] = {
        {{}, kRastronixOpenOK},
        {{.creator = "Another editor"}, kRastronixOpenUnreadable},
        {{.setup = "%VectorMaskedImagery\n"}, kRastronixOpenVectorMasked},
        {{.depth = 16}, kRastronixOpenUnsupportedDepth},
        {{.setup = "%DuotoneInks: 2\n"}, kRastronixOpenDuotone},
        {{.setup = "/CIEBasedABC pop\n"}, kRastronixOpenCIEBased},
    };
    for (const auto& [file, expected] : cases) {
        const auto data = Place(file);
        // No case expects 99, so a code that is never written makes the test fail, also where the
        // file is readable.
        RastronixOpenCode code{99};
        XoMatrix matrix;
        EXPECT_EQ(data->IsDataAvailable(&code), expected == kRastronixOpenOK);
        EXPECT_EQ(code, expected);
        EXPECT_EQ(bool(ImageOf(data, matrix)), expected == kRastronixOpenOK);
    }
}

TEST_F(ImageData, SixPlatesAreSixChannelsUntilOneIsMovedAway)
{
    const File file{.resolution = 300, .inks = File::ProcessInks({kGold, kTeal}), .plateFiles = true};
    const auto data = Place(file);
    XoMatrix matrix;
    const Ref<Image> image = ImageOf(data, matrix);
    // Six channels of 8 bits.
    ASSERT_EQ(image->Format().BitsPerPixel(), 48);
    std::string pixels(file.Pixels().size(), '\0');
    image->ReadRows(0, file.rows, reinterpret_cast<uint8_t*>(pixels.data()), image->RowBytes());
    EXPECT_EQ(pixels, file.Pixels());
    // The matrix maps pixels to points: 72 / 300 = 0.24.
    EXPECT_NEAR(matrix.a, 0.24, 1e-6);

    // Plate files are counted from 0, so this is the sixth, Teal. The item must look at its files
    // anew instead of repeating its earlier answer.
    std::remove(fFolder.Path("image1.eps.5").c_str());
    EXPECT_FALSE(data->IsDataAvailable());
}

TEST_F(ImageData, TellsItsInkModel)
{
    // The number after the model is the count of spot inks. The fourth process ink with one spot
    // ink still counts as gray, and two spot inks without a process ink give a model of their own.
    // The file with /CIEBasedABC tells its model although its image cannot be opened.
    const std::tuple<File, uint32_t, uint32_t> cases[] = {
        {{.mode = File::kGray}, kRastronixGrayInks, 0},
        {{.setup = "/CIEBasedABC pop\n"}, kRastronixRGBInks, 0},
        {{.inks = File::ProcessInks({kGold, kTeal})}, kRastronixCMYKInks, 2},
        {{.inks = {File::ProcessInks()[3], kGold}}, kRastronixGrayInks, 1},
        {{.inks = {kGold, kTeal}}, 64, 2},
    };
    for (const auto& [file, model, spots] : cases) {
        const auto data = Place(file);
        const bool isSeparated = !file.inks.empty();
        uint32_t spotInks = 99;
        // The two flags say which kind of file the caller accepts, separated or not. Asked for the
        // other kind alone, the item answers that the inks are unknown.
        EXPECT_EQ(data->GetInkModel(isSeparated, !isSeparated, spotInks), model);
        EXPECT_EQ(spotInks, spots);
        EXPECT_EQ(data->GetInkModel(!isSeparated, isSeparated, spotInks), kRastronixUnknownInks);
    }
}

TEST_F(ImageData, AProfileComesBackWholeAndByName)
{
    // The test needs the profile that a Ghostscript installation puts at this path.
    const std::string bytes = ReadFile("/usr/share/color/icc/ghostscript/srgb.icc");
    XoString name;
    for (const bool inBase85 : {false, true}) {
        const auto data = Place({.profile = bytes, .profileInBase85 = inBase85});
        EXPECT_TRUE(data->HasICCProfile());
        EXPECT_EQ(Ref<ColorProfile>::Adopt(FromHandle<ColorProfile>(data->GetColorProfile()))->Bytes(), bytes);
        EXPECT_TRUE(data->GetICCProfileDescription(name) && name.Contains("sRGB"));
    }
    // A file without a profile but with a CIE-based colour space has a description too. The order
    // matters: the plain file below has none, and the name must read CSA after that failed call.
    EXPECT_TRUE(Place({.setup = "/CIEBasedABC pop\n"})->GetICCProfileDescription(name));
    EXPECT_FALSE(Place({})->GetICCProfileDescription(name));
    EXPECT_EQ(name, XoString::Plain("CSA"));
}

TEST_F(ImageData, ViewsShareFewRasters)
{
    const UIDRef item = GetUIDRef(Place({.columns = 600, .rows = 300, .resolution = 600}));
    const auto cached = [&](int32_t wanted) {
        // The answers below fit a lookup that takes the coarsest raster at or above the wanted
        // resolution, or else the finest there is.
        return QuerySession<IImageCache>()->FindResolution(item, kEPSItemPrefix, wanted);
    };
    Render(72);
    EXPECT_EQ(cached(600), 72);
    // A view at 60 makes do with the raster at 72.
    Render(60);
    EXPECT_EQ(cached(0), 72);
    // The rasters found here are at 72, 144 and 288, each twice the one before. A view at 300 is
    // content with 288, which is close enough.
    Render(300);
    EXPECT_EQ(cached(600), 288);

    // A view at 90 is too fine for the raster at 72 and gets one at 144, although one at 288 is
    // there already.
    Render(90);
    EXPECT_EQ(cached(73), 144);
}

TEST_F(ImageData, AReducedQualityRasterReplacesTheNormalOneNearItsResolution)
{
    constexpr IImageCache::Kind kNormal = kEPSItemPrefix, kReduced = kEPSItemPrefix + 1;
    // The resolution of a view that comes first, and whether the reduced raster at 72 takes the place of its raster.
    const std::pair<double, bool> cases[] = {{72, true}, {90, false}};
    for (const auto& [first, isReplaced] : cases) {
        // With a fresh document, page 1 shows this case's item alone.
        fDocument = Document::New();
        const UIDRef item = GetUIDRef(Place({.columns = 600, .rows = 300, .resolution = 600}));
        const auto cached = [&](IImageCache::Kind kind) {
            return QuerySession<IImageCache>()->FindResolution(item, kind, 72);
        };
        // A view at 72 leaves a normal raster at 72, which the reduced one replaces. A view at 90
        // leaves one at 144, as in the test above, and that one stays.
        Render(first);
        const std::optional<int32_t> normal = cached(kNormal);
        ASSERT_TRUE(normal);

        // 2 is the value that allows rasters of reduced quality.
        const Picture reduced = RenderWith(kImageReductionOption, 2);
        EXPECT_EQ(cached(kReduced), 72) << first;
        EXPECT_EQ(cached(kNormal), isReplaced ? std::nullopt : normal) << first;
        // A normal view then shows the same, and makes do with the reduced raster when it has nothing finer.
        EXPECT_TRUE(LooksLike(Render(72), reduced)) << first;
        if (isReplaced) {
            // The normal view just drawn must not have made a new raster either.
            EXPECT_EQ(cached(kNormal), std::nullopt);
        }
    }
}

TEST_F(ImageData, JPEGRowsThatAreReadAgainRestartTheDecoderOverTheRewoundData)
{
    for (const File::Mode mode : {File::kGray, File::kRGB, File::kCMYK}) {
        const File file{.mode = mode, .encoding = File::kJPEG};
        XoMatrix matrix;
        const Ref<Image> image = ImageOf(Place(file), matrix);
        ASSERT_TRUE(image) << mode;
        const auto rows = [&](int32_t first, int32_t count) {
            std::string pixels(image->RowBytes() * size_t(count), '\0');
            image->ReadRows(first, count, reinterpret_cast<uint8_t*>(pixels.data()), image->RowBytes());
            return pixels;
        };
        // Reading the whole image leaves the decoder at the last row, so asking for a half of it
        // again means going back, which a JPEG decoder can do only by starting over.
        const std::string whole = rows(0, file.rows);
        const size_t half = image->RowBytes() * size_t(file.rows / 2);
        // The halves are joined in swapped order and compared with the first reading, swapped the
        // same way. A restart that began at the wrong byte or skipped the wrong number of rows
        // would show here.
        EXPECT_EQ(rows(file.rows / 2, file.rows / 2) + rows(0, file.rows / 2),
                  whole.substr(half) + whole.substr(0, half))
            << mode;
        // djpeg writes no CMYK pictures.
        if (mode != File::kCMYK) {
            EXPECT_EQ(whole, DecodedByDjpeg(file.JPEG())) << mode;
        }
    }
}

TEST(JPEGStrips, HoldAsManyRowsAsATenthOfTheAvailableMemoryWithinTheImage)
{
    constexpr uint64_t kMegabyte = 1 << 20;
    struct Case {
        uint64_t available;
        size_t rowBytes;
        uint32_t height, rows;
    };
    // Rows of 10000 RGB pixels: a hundred megabytes free holds 349 of them, more than a few megabytes.
    for (const Case& strip : {Case{100 * kMegabyte, 30000, 1000, 349}, Case{100 * kMegabyte, 30000, 200, 200},
                              Case{2048 * kMegabyte, 30000, 65535, 7158}, Case{1000, 30000, 50, 1}})
        EXPECT_EQ(JPEGStripRows(strip.available, strip.rowBytes, strip.height), strip.rows) << strip.available;
}

TEST_F(ImageData, TheUndecodedJPEGDataForAnEngineEndShortAndStartOverFromTheTop)
{
    const File file{.encoding = File::kJPEG};
    const std::string path = file.Write(fFolder);
    const RastronixReaderRef reader =
        OpenRastronixEPSReader(StreamUtil::CreateFileStreamRead(PWFile(path)), XoString::Plain(path));
    ASSERT_TRUE(reader);
    JPEGXferBytes bytes(reader, reader->NewJPEGSource());
    const std::string jpeg = file.JPEG();
    // Ten bytes more than the data, because the second read starts at byte 10 and asks for the
    // full length again.
    std::string read(jpeg.size() + 10, '\0');
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(bytes.Read(read.data(), 10), 10);
        EXPECT_EQ(bytes.GetStreamState(), kStreamStateGood);
        // The request goes 10 bytes past the end. It returns what is left, and the state turns to
        // the end of the stream.
        EXPECT_EQ(bytes.Read(read.data() + 10, int64_t(jpeg.size())), int64_t(jpeg.size()) - 10);
        EXPECT_EQ(read.substr(0, jpeg.size()), jpeg);
        EXPECT_EQ(bytes.GetStreamState(), kStreamStateEOF);
        // Going back to the start must also clear the end state, or the second pass would fail at
        // its first check.
        EXPECT_EQ(bytes.Seek(0, kSeekFromStart), 0);
    }
    EXPECT_EQ(bytes.GetStreamState(), kStreamStateGood);
}

TEST_F(ImageData, ADrawingOfCoverageAloneIsAGrayBoxWithinTheClippingPath)
{
    // 600 by 300 pixels at 600 dpi measure 1 by 0.5 inch, so the item covers 72 by 36 pixels of
    // the picture.
    const UIDRef item =
        GetUIDRef(Place({.columns = 600, .rows = 300, .resolution = 600, .clipPath = {{{{0, 0}, {1, 0}, {0, 1}}}}}));
    const Picture picture = RenderWith(kCoverageOnlyOption, 1);
    // 10 / 72 + 5 / 36 is about 0.28, which is inside the triangle, where the sum stays below 1.
    EXPECT_TRUE(IsNear(picture.At(10, 5), Pixel{128, 128, 128}, 2));
    // The first point is inside the item's box but outside its path, as 62 / 72 + 30 / 36 is about
    // 1.69. The second lies to the right of the box and the third below it.
    for (const auto& [x, y] : {std::pair(62, 30), {100, 10}, {10, 50}})
        EXPECT_EQ(picture.At(x, y), kWhitePixel) << x << "," << y;
    // Such a drawing needs no pixels, so it must leave no raster in the cache.
    EXPECT_EQ(QuerySession<IImageCache>()->FindResolution(item, kEPSItemPrefix, 72), std::nullopt);
}

TEST_F(ImageData, EveryRoadShowsTheSameWithoutAnInterpreter)
{
    // The count is taken before anything is placed, so placing the files counts as well as drawing
    // them.
    const uint64_t runs = GetParserStatistics().interpreterRuns;
    // Less than a pixel to the inch gets no raster, and goes through a display list.
    for (const double resolution : {1.0, 0.5}) {
        fDocument = Document::New();
        // Two pixels at 1 dpi are 2 inches or 144 pixels of the page; at 0.5 dpi they are 288.
        const int side = int(2 * 72 / resolution);
        Place({.columns = 2,
               .rows = 2,
               .resolution = resolution,
               .pixels = {"\xFF\0\0\0\xFF\0\0\0\xFF\0\0\0", 12},
               .clipPath = {{{{0, 0}, {1, 0}, {0, 1}}}}});
        for (const auto preset : {DrawPreset::kHighQuality, DrawPreset::kRaster, DrawPreset::kRetained}) {
            // The second round meets whatever the first left in the cache and must look the same.
            for (int repeat = 0; repeat < 2; ++repeat) {
                const Picture page = Render(72, preset);
                const auto at = [&](double x, double y) { return page.At(int(x * side), int(y * side)); };
                // The image is red and green above blue and black. The path cuts at x + y = 1, so
                // the black pixel's point at (0.7, 0.7) is clipped away and shows the white page,
                // while the green one at 0.7 + 0.1 stays.
                EXPECT_THAT((std::vector{at(0.1, 0.1), at(0.7, 0.1), at(0.1, 0.7), at(0.7, 0.7)}),
                            testing::ElementsAre(Pixel{255, 0, 0}, Pixel{0, 255, 0}, Pixel{0, 0, 255}, kWhitePixel))
                    << resolution << " " << int(preset);
            }
        }
    }
    EXPECT_EQ(GetParserStatistics().interpreterRuns, runs);
}

TEST_F(ImageData, ACancelStopsTheReading)
{
    struct Impatient : ScriptedUser {
        // Cancels at the first report of progress, so the work has to have begun before it is
        // stopped.
        void ShowProgress(const std::string&, double) override { SetCancelled(true); }
    };
    // The item is placed before an impatient user exists, so that only the drawing is cancelled.
    Place({});
    {
        const Impatient user;
        EXPECT_FALSE(RenderPage(fDocument->GetPage(1), 72, DrawPreset::kHighQuality));
    }
    const Impatient user;
    const auto stream = StreamUtil::CreateFileStreamRead(PWFile(File{.rows = 9}.Write(fFolder)));
    // Unlike Place, which suppresses the user interface, this call runs with all of it. A
    // cancelled placing yields no item and leaves kCancel as the global error.
    EXPECT_FALSE(PlaceStream(stream, fDocument->GetPage(1), {}, Vq::kFullUI));
    EXPECT_EQ(ErrorUtils::XoGetGlobalErrorCode(), kCancel);
    TakeErrorMessage();
}

} // namespace
