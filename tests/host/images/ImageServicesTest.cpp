/*
 * Checks how image files become pixels and how pixels are kept with page items. The format tests
 * encode a sample as TIFF, JPEG or PNG, open it through OpenFile and compare the rows with the
 * bytes that PixelsOf takes from the sample itself. The StoredImages tests give proxies to items
 * of a fresh document by command and read them back with LoadItemImage after saving, replacing or
 * sharing. OpenFile reports a failed open or read as an empty vector, so a comparison with Bytes()
 * is a test for failure.
 */
#include "host/document/Document.h"
#include "host/images/EngineImages.h"
#include "sdk/document/IPathGeometry.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/images/IImageCache.h"
#include "sdk/images/IImageStream.h"
#include "sdk/images/IImageUtils.h"
#include "sdk/images/IImportPreview.h"
#include "sdk/images/IJPEGDecoder.h"
#include "sdk/images/IProxyImageCmdData.h"
#include "sdk/images/IVirtualImageUtils.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/images/RXResources.h"
#include "sdk/links/ILink.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/HostTest.h"
#include "tests/support/Picture.h"
#include "tests/support/Programs.h"
#include "tests/support/SampleTIFF.h"

#include <png.h>

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using Bytes = std::vector<uint8_t>;

/// An image file that lies some way into a stream, open through the format that the host finds for it.
struct OpenFile {
    // The six letters of "prefix" come first and the stream is moved past them. A format that
    // measured offsets from the start of the stream, and not from where the file begins, would
    // read the wrong bytes.
    explicit OpenFile(const std::string& file) : stream(StreamUtil::CreateMemoryStreamRead("prefix" + file))
    {
        stream->Seek(6);
        format = CreateObject<IImageFormatManager>(kImageFormatManagerBoss)->QueryReadFormat(stream);
        // For an unknown file the format is null, and the chain then leaves opened false without
        // calling through it.
        opened = format && format->Open(stream) && format->GetImageAttributes(attributes);
    }

    /// All pixels in the plain layout, or in 8 bits of another kind without alpha; none after a failure.
    Bytes Pixels(std::optional<ImageColorKind> kind = {}) const
    {
        if (!opened)
            return {};
        RasterLayout layout = attributes->GetLayout().Plain();
        if (kind)
            layout = {layout.width, layout.height, 8, CountComponents(*kind), *kind};
        // The stream needs two descriptions: the file's own attributes as its source, and a copy
        // with the wanted layout as its output. Setting the layout on the original would spoil the
        // source for the next call.
        const auto output = CopyImageAttributes(attributes);
        output->SetLayout(layout);
        const auto rows = CreateObject<IImageStream>(kImageStreamBoss);
        rows->SetSource(format, attributes);
        rows->SetOutput(output);
        Bytes pixels(layout.RowBytes() * layout.height);
        return rows->ReadRows(0, layout.height, pixels, layout.RowBytes()) ? pixels : Bytes();
    }

    InterfacePtr<IXoStream> stream;
    InterfacePtr<IImageReadFormat> format;
    InterfacePtr<IImageAttributes> attributes = CreateObject<IImageAttributes>(kImageAttributesBoss);
    bool opened = false;
};

// Gives the samples row by row with their channels interleaved, taking the position out of one
// running index. With 101 columns and 3 channels, index 304 belongs to pixel 101, so x is 0, y is
// 1 and the channel is 1. A palette image counts as three channels, since colours are expected of
// it and not indices.
Bytes PixelsOf(const SampleTIFF& image)
{
    const uint32_t channels = image.photometric == SampleTIFF::kPalette ? 3 : image.channels;
    Bytes pixels;
    for (uint32_t index = 0; index < image.width * image.height * channels; ++index)
        pixels.push_back(image.Byte(index / channels % image.width, index / channels / image.width, index % channels));
    return pixels;
}

Bytes PixelsOf(const Image& image)
{
    Bytes pixels(image.Format().RowBytes() * image.Height());
    image.ReadRows(0, image.Height(), pixels.data(), image.Format().RowBytes());
    return pixels;
}

// The at() calls throw on the empty vector that a failed read gives, so the test fails there and
// doesn't read past the end.
Pixel FirstPixel(const Bytes& rgb)
{
    return {rgb.at(0), rgb.at(1), rgb.at(2)};
}

// The PPM header is fixed, so the sample must be 101 by 67 pixels with three channels, whatever
// its own fields say.
std::string JPEGFile(const SampleTIFF& image, const std::string& option)
{
    return OutputOf({"cjpeg", option}, "P6 101 67 255\n" + std::string(AsText(PixelsOf(image))));
}

// Writes the sample into a string through libpng. The rows are pointers into pixels at 8 bits a
// channel, so pixels must live until png_write_png returns, and colorType has to agree with the
// sample's channel count.
std::string PNGFile(const SampleTIFF& image, int colorType, int interlace)
{
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const auto append = [](png_structp writer, png_bytep bytes, size_t count) {
        *static_cast<std::string*>(png_get_io_ptr(writer)) += AsText({bytes, count});
    };
    // The address of file travels through libpng and comes back from png_get_io_ptr, because a
    // lambda that captured it could not be passed as a C callback.
    png_set_write_fn(png, &file, append, [](png_structp) {});
    png_set_IHDR(png, info, image.width, image.height, 8, colorType, interlace, 0, 0);
    // 11811 pixels per metre times 0.0254 is 299.9994 per inch, which the reader is expected to
    // report as exactly 300.
    png_set_pHYs(png, info, 11811, 11811, PNG_RESOLUTION_METER);
    Bytes pixels = PixelsOf(image);
    std::vector<png_bytep> rows;
    for (uint32_t y = 0; y < image.height; ++y)
        rows.push_back(&pixels[y * image.width * image.channels]);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

const SampleTIFF kColor;
const SampleTIFF kColorWithAlpha{.channels = 4, .alpha = true};

using ImageFormats = HostTest;

TEST_F(ImageFormats, TilesPlanesDeepSamplesAndAlphaArrive)
{
    // The samples are 101 by 67 pixels, which no tile size here divides evenly, so the tiles at
    // the right and bottom edges reach beyond the image and have to be cropped.
    const std::pair<SampleTIFF, std::vector<std::string>> cases[] = {
        {kColor, {"-t", "-w", "32", "-l", "16", "-c", "zip"}},
        {kColorWithAlpha, {"-t", "-w", "16", "-l", "48", "-p", "separate", "-8"}},
        {{.bits = 16}, {"-B", "-c", "lzw:2"}},
        {{SampleTIFF::kPalette, 1, 4}, {"-t", "-w", "16", "-l", "16"}},
    };
    for (const auto& [image, options] : cases)
        EXPECT_EQ(OpenFile(image.Bytes(options)).Pixels(), PixelsOf(image)) << testing::PrintToString(options);

    // PixelsOf gives one byte per pixel even for one-bit samples, so this file is asked for as
    // 8-bit gray and not in its plain layout.
    const SampleTIFF bitmap{SampleTIFF::kBlackIsZero, 1, 1};
    EXPECT_EQ(OpenFile(bitmap.Bytes({"-c", "g4"})).Pixels(ImageColorKind::kGray), PixelsOf(bitmap));

    for (const int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
        const OpenFile png(PNGFile(kColorWithAlpha, PNG_COLOR_TYPE_RGBA, interlace));
        EXPECT_EQ(png.attributes->Get(ImageTag::kXResolution), 300 * kImageResolutionUnit);
        EXPECT_EQ(png.Pixels(), PixelsOf(kColorWithAlpha));
        // Pixels() sets up a new IImageStream over the same open format, so this passes only if
        // the format can go back to row 0 after reading to the end.
        EXPECT_EQ(png.Pixels(), PixelsOf(kColorWithAlpha)) << "read a second time";
    }
}

TEST_F(ImageFormats, ColoursAreConvertedAndAlphaIsLaidOnWhite)
{
    // The third case is blue at alpha 128 on white: red and green become 255 * (255 - 128) / 255 =
    // 127, while blue stays 255. Colour conversion and JPEG both round, hence the comparison by
    // nearness.
    const std::tuple<SampleTIFF, std::vector<std::string>, Pixel> cases[] = {
        {{.photometric = SampleTIFF::kInks, .channels = 4, .solid = {255, 0, 0, 0}}, {}, {0, 174, 239}},
        {{.photometric = SampleTIFF::kLab, .solid = {138, 81, 70}}, {}, {255, 0, 0}},
        {{.channels = 4, .alpha = true, .solid = {0, 0, 255, 128}}, {}, {127, 127, 255}},
        {{.solid = {200, 100, 50}}, {"-c", "jpeg", "-r", "16"}, {200, 100, 50}},
    };
    for (const auto& [image, options, expected] : cases)
        EXPECT_TRUE(IsNear(FirstPixel(OpenFile(image.Bytes(options)).Pixels(ImageColorKind::kRGB)), expected));
}

TEST_F(ImageFormats, JPEGGivesDjpegsPixels)
{
    for (const char* option : {"-baseline", "-progressive", "-grayscale"}) {
        const std::string file = JPEGFile(kColor, option);
        const std::string expected = OutputOf({"djpeg"}, file);
        const auto decoder = CreateObject<IJPEGDecoder>(kJPEGDecoderBoss);
        IJPEGDecoder::Info info;
        ASSERT_TRUE(decoder->Start(info, StreamUtil::CreateMemoryStreamRead(file)));
        Bytes pixels(info.width * info.height * info.components);
        // Decoding goes on from where the last call stopped: 7 rows and then 60 make the 67 of the
        // image, so a request for one more has to fail.
        EXPECT_TRUE(decoder->DecodeRows(pixels.data(), 7));
        EXPECT_TRUE(decoder->DecodeRows(&pixels[7 * info.width * info.components], 60));
        EXPECT_FALSE(decoder->DecodeRows(pixels.data(), 1));
        // The output of djpeg starts with a header, so only its end is compared with the pixels.
        EXPECT_TRUE(expected.ends_with(AsText(pixels))) << option;
        EXPECT_EQ(OpenFile(file).Pixels(), pixels) << option;
    }
}

TEST_F(ImageFormats, AFileThatIsCutShortFails)
{
    for (const std::string& file : {kColor.Bytes(), JPEGFile(kColor, "-baseline"), JPEGFile(kColor, "-progressive"),
                                    PNGFile(kColor, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE),
                                    PNGFile(kColor, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7)}) {
        // Twenty bytes break off near the start, half the file among the pixels. A progressive or
        // interlaced file may hold a coarse version of the whole picture by then, yet nothing may
        // be returned.
        for (const size_t length : {size_t{20}, file.size() / 2})
            EXPECT_EQ(OpenFile(file.substr(0, length)).Pixels(), Bytes());
    }
}

TEST_F(ImageFormats, ATIFFPreviewIsFittedAndCentred)
{
    const std::string file = SampleTIFF{.width = 40, .height = 20, .solid = {1, 2, 3}}.Bytes();
    const auto preview = CreateObject<IImportPreview>(kTIFFImportBoss);
    Picture picture{10, 11, Bytes(330, 255)};
    EXPECT_EQ(preview->CreatePreview(picture.rgb.data(), 10, 11, StreamUtil::CreateMemoryStreamRead(file), false),
              kSuccess);
    // 40 by 20 pixels shrink by 4 to 10 by 5, which leaves 6 of the 11 rows free. Three go above,
    // so the image covers rows 3 to 7, and column 9 shows that it reaches the right edge.
    for (int y = 0; y < 11; ++y)
        EXPECT_EQ(picture.At(9, y), y >= 3 && y < 8 ? Pixel({1, 2, 3}) : kWhitePixel) << y;
}

// A new document is made for each test. The UIDRefs handed out here point into its database, so a
// test that replaces fDocument has to build new ones from the UID.
class StoredImages : public HostTest {
protected:
    UIDRef NewItem() { return CreatePageItem({fDocument->GetDataBase(), kImageItemBoss, XoRect{0, 0, 10, 10}}); }

    UIDRef NewLinkedItem(const std::string& path)
    {
        const UIDRef item = NewItem();
        QueryDocument<ILinkFacade>(item.GetDataBase())
            ->CreateLink(ILink::kImport, kPlacingLinkClient, item.GetUID(), URI{"file", path});
        return item;
    }

    static ErrorCode SetProxy(const UIDRef& item, const IProxyImageCmdData::ValueType& proxy)
    {
        return CmdUtils::ProcessCommand<IProxyImageCmdData>(kSetProxyImageCmdBoss, item, proxy);
    }

    // The stream runs on past the image, and the length passed along is what tells the command
    // where the image ends.
    static ErrorCode SetEncodedProxy(const UIDRef& item, const std::string& file)
    {
        const InterfacePtr<IXoStream> stream = StreamUtil::CreateMemoryStreamRead(file + "what follows");
        return SetProxy(item, EncodedProxy{NewImageObject(item.GetDataBase()), stream, std::ssize(file)});
    }

    std::unique_ptr<Document> fDocument = Document::New();
};

TEST_F(StoredImages, ARenderedProxySurvivesSavingWithItsOpacity)
{
    const Bytes pixels = PixelsOf(SampleTIFF{.channels = 5});
    const Ref<Image> image = Image::FromBytes(ImageFormat::OfDepth(ColorSpace::CMYK(), {0, 0, 101, 67}, 40), pixels);
    // Both items get a proxy of the same raster, and this one is deleted before saving, so the
    // survivor's pixels must not depend on it.
    const UIDRef gone = NewItem();
    const UID item = NewItem().GetUID();
    ASSERT_EQ(SetProxy(gone, RenderedProxy{CreateTDXImageAccessor(image.get()), 96}), kSuccess);
    ASSERT_EQ(SetProxy(gone.Sibling(item), RenderedProxy{CreateTDXImageAccessor(image.get()), 96}), kSuccess);
    gone.GetDataBase()->DeleteObject(gone.GetUID());
    fDocument->SaveAs(PWFile(fFolder.Path("doc")));
    fDocument = Document::Open(PWFile(fFolder.Path("doc")));

    const UIDRef reopened(fDocument->GetDataBase(), item);
    EXPECT_EQ(PixelsOf(*LoadItemImage(reopened)), pixels);
    const InterfacePtr<IImageAttributes> attributes(GetItemImage(reopened));
    EXPECT_EQ(attributes->Get(ImageTag::kYResolution), 96 * kImageResolutionUnit);

    const auto reader = CreateObject<IImageReader>(kImageReaderBoss);
    ASSERT_EQ(reader->Open(reopened, attributes), kSuccess);
    // Four inks and opacity make 5 bytes a pixel, so a row of 101 pixels is 505 bytes and this
    // band of two rows 1010.
    Bytes band(pixels.size() / 67 * 2);
    EXPECT_TRUE(reader->GetStream()->ReadRows(65, 2, band, band.size() / 2));
    EXPECT_EQ(band, Bytes(pixels.end() - std::ssize(band), pixels.end()));
    // Row 66 is the last, so the second row asked for doesn't exist, and the call must fail as a
    // whole.
    EXPECT_FALSE(reader->GetStream()->ReadRows(66, 2, band, band.size() / 2));
}

TEST_F(StoredImages, ADecodedProxyIsAveragedDownToItsAttributes)
{
    const SampleTIFF bitmap{
        .photometric = SampleTIFF::kBlackIsZero, .channels = 1, .bits = 1, .width = 100, .height = 66};
    const OpenFile file(bitmap.Bytes());
    const UIDRef item = NewItem();
    const UIDRef image = NewImageObject(item.GetDataBase());
    const InterfacePtr<IImageAttributes> attributes(image);
    // The copy describes the image to be stored at half the size, while file.attributes goes on
    // describing the source that is decoded into it.
    attributes->CopyFrom(file.attributes);
    attributes->Set(ImageTag::kWidth, 50);
    attributes->Set(ImageTag::kHeight, 33);
    attributes->Set(ImageTag::kProxyOrigin, ProxyOrigin::kEmbeddedPreview);
    ASSERT_EQ(SetProxy(item, DecodedProxy{image, file.format, file.attributes}), kSuccess);

    Bytes expected;
    // Each stored pixel is the mean of a 2 by 2 block. Adding 2 rounds to the nearest value: one
    // sample of 255 among four gives 257 / 4 = 64, where plain division would give 63.
    for (uint32_t y = 0; y < 66; y += 2) {
        for (uint32_t x = 0; x < 100; x += 2)
            expected.push_back((bitmap.Byte(x, y, 0) + bitmap.Byte(x + 1, y, 0) + bitmap.Byte(x, y + 1, 0) +
                                bitmap.Byte(x + 1, y + 1, 0) + 2) /
                               4);
    }
    EXPECT_EQ(PixelsOf(*LoadItemImage(item)), expected);
    EXPECT_EQ(attributes->Get<ProxyOrigin>(ImageTag::kProxyOrigin), ProxyOrigin::kEmbeddedPreview);
}

TEST_F(StoredImages, ANewProxyDeletesTheOldOneUnlessItCannotBeRead)
{
    const UIDRef item = NewItem();
    ASSERT_EQ(SetEncodedProxy(item, kColorWithAlpha.Bytes()), kSuccess);
    // Both references are taken now, because once the proxy is replaced the item no longer leads
    // to the old image or to the object with its bytes.
    const UIDRef first = GetItemImage(item);
    const UIDRef firstBytes = first.Sibling(GetData<IImageDataStream>(first));
    ASSERT_EQ(SetEncodedProxy(item, kColor.Bytes()), kSuccess);
    EXPECT_FALSE(GetClass(first) || GetClass(firstBytes));

    // The s suffix keeps the zero bytes; a plain literal would end at the first of them when
    // turned into a string.
    EXPECT_EQ(SetEncodedProxy(item, "II*\0\x08\0\0\0 nonsense"s), kFailure);
    EXPECT_EQ(TakeErrorMessage(), "The preview image cannot be read.");
    EXPECT_EQ(PixelsOf(*LoadItemImage(item)), PixelsOf(kColor));
}

TEST_F(StoredImages, AnImageOfTheSameUnchangedFileIsTakenOver)
{
    const std::string path = fFolder.Write("a.eps", "first");
    const UIDRef first = NewLinkedItem(path);
    SetEncodedProxy(first, kColor.Bytes());
    const UIDRef second = NewLinkedItem(path);
    const auto utils = UtilsBoss::QueryUtils<IImageUtils>();
    const auto find = [&](const std::string& file) {
        return utils->FindImageOfSameFile(StreamUtil::CreateFileStreamRead(PWFile(file)), second);
    };
    // Has to be looked up before a.eps is rewritten below, after which the same search must find
    // nothing.
    const IImageUtils::SharedImage shared = find(path);
    EXPECT_EQ(shared.sourceItem, first.GetUID());
    EXPECT_EQ(utils->FindItemOfSameFile(second), first);
    EXPECT_FALSE(find(fFolder.Write("b.eps", "other")).image);
    EXPECT_FALSE(find(fFolder.Write("a.eps", "changed")).image);
    EXPECT_FALSE(utils->FindItemOfSameFile(NewLinkedItem(path)));

    ASSERT_EQ(AttachImage(second, shared.image), kSuccess);
    // The two items share one image object by now, so detaching it from the first must not delete
    // it while the second still uses it.
    CmdUtils::ProcessCommand(CmdUtils::CreateCommand(kDetachImageCmdBoss, first));
    EXPECT_FALSE(LoadItemImage(first));
    EXPECT_EQ(PixelsOf(*LoadItemImage(second)), PixelsOf(kColor));
}

TEST_F(StoredImages, TheCacheChoosesAResolutionAndForgetsWithTheImage)
{
    const UIDRef item = NewItem();
    const auto cache = QuerySession<IImageCache>();
    for (const int32_t resolution : {72, 288}) {
        const auto raster = CreateObject<ICachedImage>(kCachedImageBoss);
        raster->Initialize(CreateTDXImageAccessor(Image::Allocate({ColorSpace::RGB(), {0, 0, 2, 2}}).get()), resolution,
                           1);
        cache->Add(item, 7, raster);
    }
    EXPECT_EQ(cache->FindResolution(item, 7, 72), 72);
    // The smallest resolution that is not below the wanted one is chosen, so 73 passes over 72 and
    // takes 288. Beyond the largest, as with 600, the largest has to do.
    EXPECT_EQ(cache->FindResolution(item, 7, 73), 288);
    EXPECT_EQ(cache->FindResolution(item, 7, 600), 288);
    EXPECT_FALSE(cache->QueryImage(item, 8) || cache->QueryImage(NewItem(), 7));
    cache->Remove(item, 7, 72);
    EXPECT_EQ(cache->FindResolution(item, 7, 72), 288);
    // A new proxy makes the cached rasters of the item stale, so setting one must drop them too.
    SetEncodedProxy(item, kColor.Bytes());
    EXPECT_FALSE(cache->QueryImage(item, 7));
}

TEST_F(StoredImages, TheNamedResourcePathBecomesTheItemsPath)
{
    // A knot is 2 bytes and the same point three times, 26 bytes in all. A point holds y and then
    // x as four bytes each, high byte first, with the argument in the second byte.
    const auto knot = [](char y, char x) {
        const std::string point = "\0"s + y + "\0\0\0"s + x + "\0\0"s;
        return "\0\2"s + point + point + point;
    };
    const std::string path = std::string(26, '\0') + knot(0, 0) + knot(0x40, 0x20);
    // The length 0x4E is 78, the three records of 26 bytes in path. The last resource holds the
    // name "Clip", which picks the path resource of that name.
    const std::string resources =
        "8BIM\x07\xD0\3Odd\0\0\0\1?\0"s + "8BIM\x07\xD1\4Clip\0\0\0\0\x4E"s + path + "8BIM\x0B\xB7\0\0\0\0\0\5\4Clip"s;
    const auto attributes = CreateObject<IImageAttributes>(kImageAttributesBoss);
    // Leaving off the last byte cuts the name short, so no path may be chosen.
    ConvertRXResourcesToXoTags(AsBytes(resources).first(resources.size() - 1), attributes);
    EXPECT_FALSE(attributes->Has(ImageTag::kClipPath));
    ConvertRXResourcesToXoTags(AsBytes(resources), attributes);

    const InterfacePtr<IPathGeometry> geometry(NewItem());
    ASSERT_TRUE(
        CreateObject<IClipPathConverter>(kClipPathConverterBoss)
            ->Convert(attributes->GetBytes(ImageTag::kClipPath), {80 * 0x1p-24, 200 * 0x1p-24}, {5, 6}, geometry));
    // 0x40 in the second byte is 0x400000, or 0.25 of 2^24, and 0x20 is 0.125. So the far knot
    // lies at x = 5 + 0.125 * 80 = 15 and y = 6 + 0.25 * 200 = 56.
    EXPECT_EQ(geometry->GetBounds(), XoRect({5, 6, 15, 56}));
    EXPECT_TRUE(geometry->IsSubpathClosed(0));
}

TEST_F(ImageFormats, AVirtualImagePullsItsPixelsAndPassesOnErrors)
{
    // The image is one pixel wide, so a single byte fills a row. Row 2 returns an error, which
    // ReadRows has to throw on to its caller.
    struct TwoGoodRows : IVirtualImageUtils::ImageSource {
        CNEXError GetPixels(uint8_t* pixels, const TDXIntRect& area, size_t) override
        {
            pixels[0] = static_cast<uint8_t>(10 + area.top);
            return area.top < 2 ? CNEXError() : CNEXError(kNEXCancelled);
        }
    };
    const auto utils = UtilsBoss::QueryUtils<IVirtualImageUtils>();
    const auto image = Ref<Image>::Adopt(FromHandle<Image>(
        utils->NewImage(std::make_unique<TwoGoodRows>(), {ColorSpace::Gray().get(), {0, 0, 1, 3}, 8})));
    uint8_t pixel = 0;
    image->ReadRows(1, 1, &pixel, 1);
    EXPECT_EQ(pixel, 11);
    EXPECT_THROW(image->ReadRows(2, 1, &pixel, 1), CNEXError);
    EXPECT_FALSE(utils->NewImage(std::make_unique<TwoGoodRows>(), {ColorSpace::Gray().get(), {0, 0, 1, 3}, 7}));

    Bytes row{0x12, 0x34, 0x56};
    Bytes part(3);
    // At 4 bits a column the source holds the digits 1 to 6. From column 3 on these are 4, 5 and
    // 6, and the columns past its end come out as zero: 45 60 00.
    utils->CopyColumns(part, row, 3, 9, 4);
    EXPECT_THAT(part, ElementsAre(0x45, 0x60, 0));
    UtilsBoss::QueryUtils<IBitShiftUtils>()->ShiftLeft(row, 4);
    EXPECT_THAT(row, ElementsAre(0x23, 0x45, 0x60));
}

} // namespace
