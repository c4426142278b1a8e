/*
 * Builds small EPS files, places them in documents, prints these and checks the result either as
 * job text or as rendered pixels. The free helpers make the EPS source, with OPI comments, a flat
 * gray or DCS plates, and the tests vary the files on disk and the print options around it. Pixel
 * rows count from the top while PostScript counts from the bottom, so a shape at the origin shows
 * up near row 95 of a 100 point page. On a plate 255 means no ink and 0 means full ink. Files are
 * written before the item is placed, and some are changed or removed between placing and printing,
 * because much of what is tested is what a print does when they differ.
 */
#include "sdk/support/DOSEPSBinaryHeader.h"
#include "tests/support/Barcode.h"
#include "tests/support/PrintedDocument.h"
#include "tests/support/SampleEPS.h"
#include "tests/support/SampleTIFF.h"

#include <fmt/format.h>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using namespace std::literals;

namespace {

const Pagewell::Words kReplace{"--opi", "replace"};
// The 0.8 setgray of the proxies and composites here: 0.8 * 255 = 204. Seeing it in a proof tells
// that the placeholder drawing was printed and not what should stand in for it.
constexpr Pixel kProxyGray{204, 204, 204};

// The gray square between the object comments is the proxy that a replacement must remove. The
// blue 10 by 10 square comes after %%EndObject, so it must survive a replacement; it shows at the
// bottom left, for instance at pixel (5, 95).
std::string OPIPage(std::string_view file, std::string_view comments = {})
{
    return MakeEPS(fmt::format("%QDZImageFileName: {}\n%QDZImagePosition: 0 0 0 100 100 100 100 0\n{}"
                               "%%BeginObject: image\n0.8 setgray 0 0 100 100 rectfill\n%%EndObject\n"
                               "0 0 1 setrgbcolor 0 0 10 10 rectfill",
                               file, comments));
}

// Fills the whole 100 by 100 box, so any point of the item can be probed. Used as a plate, a gray
// g is expected as g * 255: 0.2 gives 51 and 0.6 gives 153.
std::string GrayEPS(double gray, std::string_view comments = {})
{
    return MakeEPS(fmt::format("{} setgray 0 0 100 100 rectfill", gray), "0 0 100 100", comments);
}

/// A DCS 2.0 file whose composite is 0.8 gray, or draws as `composite` says, with its gray plates behind it. The
/// plates' offsets count `lead` bytes before the file, such as those of a DOS header that goes before it; `gap` parts
/// the word "EPS" of each plate's comment from the plate's place.
std::string SingleFileDCS(const std::vector<std::pair<std::string, double>>& plates,
                          std::string_view drawing = "0.8 setgray 0 0 100 100 rectfill", size_t lead = 0,
                          std::string_view gap = " ")
{
    // Builds the composite and its plates for a given start of the first plate. The offsets stand
    // in the composite's own header, so its length has to be known before they can be written; the
    // function therefore runs twice.
    const auto build = [&](size_t offset) {
        std::string comments, sections;
        for (const auto& [name, gray] : plates) {
            const std::string section = GrayEPS(gray);
            // The offset is padded to six digits so that the comment has the same length whatever
            // its value. Without the padding the composite would grow between the two passes and
            // the offsets would miss their plates. At this point sections holds just the plates
            // before this one, so its size is this plate's distance from the first.
            comments +=
                fmt::format("%%PlateFile: ({}) EPS{}#{:06} {}\n", name, gap, offset + sections.size(), section.size());
            sections += section;
        }
        return std::pair(MakeEPS(drawing, "0 0 100 100",
                                 comments + "%%DocumentCustomColors: (Gold)\n%%CMYKCustomColor: 0 0.2 1 0 (Gold)\n"),
                         sections);
    };
    // The first pass with offset 0 serves only to measure the composite. With a composite of 500
    // bytes and a lead of 30, the second pass would write 530 for the first plate.
    const auto [composite, sections] = build(lead + build(0).first.size());
    return composite + sections;
}

TEST(PrintEPS, BytesPassUnchangedWhereverTheBlocksEnd)
{
    // The squares modulo 11 and then 7 give indexes 0 to 5 in a pattern that repeats after 11
    // bytes. This mixes line ends, a percent sign, a null, a control byte and a byte above 127, so
    // a copy that treats the data as lines or as C strings would change it.
    std::string binary;
    for (uint64_t index = 0; index < 70000; ++index)
        binary += "\r\n%\0\x04\xFF)"[index * index % 11 % 7];
    // The procedure reads 35000 bytes twice, which takes up the 70000 bytes of binary as data. The
    // black square after it is drawn only if the interpreter finds its place again behind them.
    const std::string body =
        fmt::format("%%BeginData: {} Binary Bytes\n{{currentfile 35000 string readstring pop pop}} "
                    "2 exch repeat {}\n%%EndData\n0 0 50 50 rectfill",
                    binary.size() + 58, binary);
    // The blank lines push the body to different places around the 32768 byte mark, so that a line
    // end, a comment or the data falls on it. The file also ends without a line end, and the count
    // of 1 demands that the whole file appears in the job byte for byte.
    for (const size_t padding : {0, 32690, 32705, 32768}) {
        const PrintedDocument document;
        const std::string eps = MakeEPS(std::string(padding, '\n') + body) + "% no line end";
        document.Place("binary.eps", eps);
        EXPECT_EQ(CountOf(document.Job(), eps), 1u) << padding;
        // The square covers 0 to 50 from the bottom left, which is rows 50 to 99 of the picture,
        // so (25, 75) is its centre.
        EXPECT_EQ(document.Proof().At(25, 75), kBlackPixel);
    }
}

TEST(PrintEPS, ADOSFilePrintsOnlyItsPostScript)
{
    const PrintedDocument document;
    document.Place("dos.eps", WithDOSHeader(GrayEPS(0), SampleTIFF().Bytes()));
    // The match runs from %%BeginDocument to %%EndDocument, so neither header nor preview bytes
    // can stand between them.
    EXPECT_THAT(document.Job(), HasSubstr("%%BeginDocument: dos.eps\n" + GrayEPS(0) + "%%EndDocument\n"));
}

TEST(PrintEPS, AMissingFilePrintsItsProxy)
{
    const PrintedDocument document;
    document.Place("gone.eps", MakeEPS("1 0 0 setrgbcolor 0 0 100 100 rectfill"));
    // Removing the file after it was placed leaves only what the document kept of it, and the red
    // must come from there.
    std::remove(document.folder.Path("gone.eps").c_str());
    EXPECT_TRUE(IsNear(document.Proof().At(50, 50), {255, 0, 0}));
}

TEST(PrintEPS, ANeededFontIsDownloadedOnceAndASuppliedOneNever)
{
    // Two pages carry the same EPS, so a font downloaded for each item, and not once for the job,
    // would be counted twice.
    const PrintedDocument document("100x100", "2");
    // Four kinds of resource are asked for: Courier can be downloaded, Times-Bold is needed but
    // also supplied by the EPS itself, Nowhere cannot be found, and the procset is no font. The
    // job may therefore hold one font resource, and its trailer must move Courier to the supplied
    // ones and leave Nowhere and the procset as needed.
    const std::string eps = MakeEPS("", "0 0 100 100",
                                    "%%DocumentNeededResources: font Courier\n%%+ font Times-Bold\n%%+ font Nowhere\n"
                                    "%%+ procset Tools 1.5 2\n%%DocumentSuppliedResources: font Times-Bold\n");
    document.Place("text.eps", eps);
    document.Place("text.eps", eps, {"--page", "2"});
    const std::string job = document.Job();
    EXPECT_EQ(CountOf(job, "%%BeginResource: font "), 1u);
    EXPECT_EQ(CountOf(job, "/FontName (Courier)"), 1u);
    EXPECT_THAT(job.substr(job.rfind("%%Trailer")),
                HasSubstr("%%DocumentNeededResources: font Nowhere\n%%+ procset Tools 1.5 2\n"
                          "%%DocumentSuppliedResources: font Courier\n%%+ font Times-Bold\n"));
}

TEST(PrintEPS, DownloadedFontsShowTheTextOnAPrinterThatHasNone)
{
    for (const std::string font : {"Times-Italic", "DejaVuSerif-Bold", "Symbol", "ZapfDingbats"}) {
        const std::string eps = MakeEPS(fmt::format("/{} 40 selectfont 5 15 moveto (Wag 42) show", font), "0 0 200 60",
                                        fmt::format("%%DocumentNeededResources: font {}\n", font));
        const PrintedDocument document("200x60");
        document.Place("text.eps", eps);
        for (const Pagewell::Words& options : {Pagewell::Words{}, {"--hex"}}) {
            const std::string job = document.Job(options);
            // Redefines selectfont to take fonts from FontDirectory alone, where the job's
            // downloaded fonts are defined. Ghostscript would otherwise load a font of its own,
            // and the text would look right even if the download were missing or broken.
            const std::string onlyDownloaded =
                "%!\n/selectfont {exch FontDirectory exch get exch scalefont setfont} def\n";
            EXPECT_TRUE(LooksLike(DrawWithGhostscript(document.folder.Write("bare.ps", onlyDownloaded + job)),
                                  DrawEPSWithGhostscript(eps), 0.02))
                << font;
            // A hex job must be pure ASCII, and a plain job must hold at least one byte that is
            // not, which shows that the option makes a difference.
            EXPECT_EQ(std::all_of(job.begin(), job.end(), isascii), !options.empty());
        }
    }
}

TEST(PrintEPS, TheTrailerNamesTheInksOfTheEPS)
{
    const PrintedDocument document;
    // Mud is a process swatch in the document, as it was made without --spot. Although the EPS
    // lists it as a custom colour, the trailer must count it as its only ink, Magenta, beside the
    // Black that the EPS names, and must not list it as a custom colour.
    document.Run({"swatch", "Mud", "--cmyk", "0,0.2,0,0"});
    document.Place("inks.eps", GrayEPS(0, "%%DocumentProcessColors: Black\n%%DocumentCustomColors: (Old Gold) (Mud)\n"
                                          "%%CMYKCustomColor: 0 0.5 1 0.25 (Old Gold)\n"
                                          "%%+ 0 0.2 0 0 (Mud)\n%%RGBCustomColor: 1 0 0.2 (Rose)\n"));
    const std::string job = document.Job();
    // The CMYK parts come back rounded to steps of 1/255: 0.5 becomes 128/255, written 0.502, and
    // 0.25 becomes 64/255, written 0.251. 0.2 is exactly 51/255 and stays as it is.
    EXPECT_THAT(job.substr(job.rfind("%%Trailer")),
                HasSubstr("%%DocumentProcessColors: Black Magenta\n%%DocumentCustomColors: (Old Gold)\n%%+ (Rose)\n"
                          "%%CMYKCustomColor: 0 0.502 1 0.251 (Old Gold)\n%%RGBCustomColor: 1 0 0.2 (Rose)\n"));

    // An EPS that names no process colour may still paint on every plate.
    const PrintedDocument silent;
    silent.Place("silent.eps", MakeEPS("0 0 1 0 setcmykcolor 0 0 9 9 rectfill"));
    EXPECT_THAT(silent.Job(), HasSubstr("%%Trailer\n%%DocumentNeededResources: \n%%DocumentSuppliedResources: \n"
                                        "%%DocumentProcessColors: Black Cyan Magenta Yellow\n"));
}

// Gives a test one document with the page of OPIPage and the image it links to as photo.tif. The
// tests may overwrite or remove that image afterwards, since the folder stays within reach through
// fDocument.
class PrintOPI : public testing::Test {
protected:
    void Place(const SampleTIFF& tiff, const Pagewell::Words& options = {"--read-opi"})
    {
        // The image goes to disk before the page, so that it is there when the links are read
        // during placing.
        fDocument.folder.Write("photo.tif", tiff.Bytes());
        fDocument.Place("page.eps", OPIPage("photo.tif"), options);
    }

    const PrintedDocument fDocument;
};

TEST_F(PrintOPI, TheLinkedImageReplacesItsProxy)
{
    const SampleTIFF tiff{.width = 100, .height = 100};
    Place(tiff);
    // The image must arrive intact both as binary and as hex data.
    for (const Pagewell::Words& options : {kReplace, {"--opi", "replace", "--hex"}}) {
        const Picture proof = fDocument.Proof(options);
        // Stops above row 90, because the blue square covers the bottom ten rows at the left. The
        // image has one sample for each point of the box, so pixels can be compared exactly and
        // not within a tolerance.
        for (int y = 0; y < 90; y += 7) {
            for (int x = 0; x < 100; x += 3)
                ASSERT_EQ(proof.At(x, y), (Pixel{tiff.Byte(x, y, 0), tiff.Byte(x, y, 1), tiff.Byte(x, y, 2)}));
        }
        EXPECT_EQ(proof.At(5, 95), (Pixel{0, 0, 255}));
    }
    // Without the option the same document still prints the proxy: reading the links changes
    // nothing by itself.
    EXPECT_EQ(fDocument.Proof().At(50, 50), kProxyGray);

    // This has to come last, as the checks above need the image. A link that leads nowhere falls
    // back to the proxy.
    std::remove(fDocument.folder.Path("photo.tif").c_str());
    EXPECT_EQ(fDocument.Proof(kReplace).At(50, 50), kProxyGray);
}

// A damaged preview costs only the preview: the OPI reference is replaced and separated as in any other file.
TEST_F(PrintOPI, ADOSFileWhosePreviewIsDamagedReplacesItsProxy)
{
    // The four values are ink amounts, and the plates show their complement: cyan 255 gives 0,
    // magenta 51 gives 204 and black 102 gives 153.
    fDocument.folder.Write(
        "photo.tif", SampleTIFF{.photometric = SampleTIFF::kInks, .channels = 4, .solid = {255, 51, 0, 102}}.Bytes());
    fDocument.Place("page.eps", WithDOSHeader(OPIPage("photo.tif"), "no TIFF"), {"--read-opi"});
    EXPECT_EQ(fDocument.Proof().At(50, 50), kProxyGray);
    EXPECT_EQ(fDocument.Gray("Process Cyan", 50, 50, kReplace), 0);
    EXPECT_EQ(fDocument.Gray("Process Magenta", 50, 50, kReplace), 204);
    EXPECT_EQ(fDocument.Gray("Process Black", 50, 50, kReplace), 153);
}

TEST(PrintOPICounted, CountedBytesPassAsTheyStandAndWhatFollowsThemIsReplaced)
{
    const SampleTIFF tiff{.width = 100, .height = 100};
    const std::string proxy = "%QDZImageFileName: photo.tif\n%QDZImagePosition: 0 0 0 100 100 100 100 0\n"
                              "%%BeginObject: image\n0.8 setgray 0 0 100 100 rectfill\n%%EndObject\n";
    // The line ends around the proxy are part of the counted bytes, and the count in section is
    // taken from this string, so the two agree exactly.
    const std::string counted = "\n" + proxy + "\n";
    const std::string section = fmt::format("%%BeginBinary: {}\n{}", counted.size(), counted);
    // The proxy within the counted bytes is data; the one after them, and one of a count beyond the file, are not.
    struct Case {
        // The EPS body, the text that must appear once and unchanged in the job, and the pixel at
        // the middle of the page.
        std::string eps;
        std::string passed;
        Pixel middle;
    };
    const Case cases[] = {
        {section + "%%EndBinary\n" + proxy,
         section,
         {tiff.Byte(50, 50, 0), tiff.Byte(50, 50, 1), tiff.Byte(50, 50, 2)}},
        {"%%BeginBinary: 99999999\n" + proxy, "%%BeginBinary: 99999999\n" + proxy, kProxyGray},
    };
    // In the first case both proxies paint the same area, and the replaced one is drawn last, so
    // the middle shows the image. In the second case the job must still hold the count and the
    // proxy as written, and the middle stays gray.
    for (const Case& test : cases) {
        const PrintedDocument document;
        document.folder.Write("photo.tif", tiff.Bytes());
        document.Place("page.eps", MakeEPS(test.eps), {"--read-opi"});
        EXPECT_EQ(CountOf(document.Job(kReplace), test.passed), 1u);
        EXPECT_EQ(document.Proof(kReplace).At(50, 50), test.middle);
    }
}

// Text of some hundred kilobytes between the comments that a print acts on pass as they stand, in a plain file and
// after a DOS header, and the comments after them are still acted on.
TEST(PrintOPICounted, LongTextPassesAsItStandsAndWhatFollowsItIsReplaced)
{
    const SampleTIFF tiff{.width = 100, .height = 100};
    // Grows to at least 524288 bytes. Each line carries its own number, so a piece that is lost,
    // doubled or moved breaks the match, and the moveto lines paint nothing.
    std::string text;
    for (int line = 0; text.size() < (1 << 19); ++line)
        text += fmt::format("{} {} moveto % point {}\r\n", line % 100, line % 90, line);
    const std::string proxy = "%QDZImageFileName: photo.tif\n%QDZImagePosition: 0 0 0 100 100 100 100 0\n"
                              "%%BeginObject: image\n0.8 setgray 0 0 100 100 rectfill\n%%EndObject\n";
    const std::string eps = MakeEPS(text + proxy + text);
    for (const std::string& file : {eps, WithDOSHeader(eps, tiff.Bytes())}) {
        const PrintedDocument document;
        document.folder.Write("photo.tif", tiff.Bytes());
        document.Place("page.eps", file, {"--read-opi"});
        EXPECT_EQ(CountOf(document.Job(), text + proxy + text), 1u);
        // The same text stands on both sides of the proxy. Finding it twice and the proxy not at
        // all shows that the replacement took out the proxy and no byte of its surroundings.
        const std::string replaced = document.Job(kReplace);
        EXPECT_EQ(CountOf(replaced, text), 2u);
        EXPECT_EQ(CountOf(replaced, proxy), 0u);
        EXPECT_EQ(document.Proof(kReplace).At(50, 50),
                  (Pixel{tiff.Byte(50, 50, 0), tiff.Byte(50, 50, 1), tiff.Byte(50, 50, 2)}));
    }
}

TEST(PrintOPIFormats, JPEGAndPNGFilesReplaceTheirProxiesToo)
{
    // Red on the left, blue on the right, as the proxy never is.
    std::string pixels = "P6 100 100 255\n";
    // The s suffix keeps the null bytes; as plain literals the strings would end at the first
    // null, and the pixels would be shorter than three bytes.
    for (int index = 0; index < 100 * 100; ++index)
        pixels += index % 100 < 50 ? "\xFF\0\0"s : "\0\0\xFF"s;
    const std::string halves = "1 0 0 setrgbcolor 0 0 50 100 rectfill 0 0 1 setrgbcolor 50 0 50 100 rectfill";
    // The two files are made by tools at run time: cjpeg turns the pixels above into a JPEG, and
    // Ghostscript draws the same halves at 72 dots per inch, so that 100 points become 100 pixels
    // of PNG.
    const std::pair<std::string, std::string> files[] = {
        {"photo.jpg", OutputOf({"cjpeg", "-quality", "95"}, pixels)},
        {"photo.png", OutputOf({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r72", "-g100x100",
                                "-sOutputFile=-", "-c", halves, "showpage"})}};
    for (const auto& [name, bytes] : files) {
        const PrintedDocument document;
        document.folder.Write(name, bytes);
        document.Place("page.eps", OPIPage(name), {"--read-opi"});
        for (const Pagewell::Words& options : {kReplace, {"--opi", "replace", "--hex"}}) {
            const Picture proof = document.Proof(options);
            // JPEG is lossy, hence the tolerance of 8 levels. The probes stay 30 pixels away from
            // the edge between the colours, where its errors would be largest.
            EXPECT_TRUE(IsNear(proof.At(20, 50), {255, 0, 0}, 8)) << name;
            EXPECT_TRUE(IsNear(proof.At(80, 50), {0, 0, 255}, 8)) << name;
        }
        // Red holds no cyan, so its half of the cyan plate is blank at 255, while blue takes full
        // cyan and gives 0.
        EXPECT_NEAR(document.Gray("Process Cyan", 20, 50, kReplace), 255, 8) << name;
        EXPECT_NEAR(document.Gray("Process Cyan", 80, 50, kReplace), 0, 8) << name;
    }
}

TEST_F(PrintOPI, NothingIsReplacedUnlessTheLinksWereRead)
{
    // The empty list takes the place of the default --read-opi. The image is on disk and the print
    // asks for replacement, so only the missing option can keep the proxy.
    Place({}, {});
    EXPECT_EQ(fDocument.Proof(kReplace).At(50, 50), kProxyGray);
}

TEST_F(PrintOPI, AReplacementSeparates)
{
    Place({.photometric = SampleTIFF::kInks, .channels = 4, .solid = {255, 51, 0, 102}});
    EXPECT_EQ(fDocument.Gray("Process Cyan", 50, 50, kReplace), 0);
    EXPECT_EQ(fDocument.Gray("Process Magenta", 50, 50, kReplace), 204);
    EXPECT_EQ(fDocument.Gray("Process Black", 50, 50, kReplace), 153);
    // The image has no Gold ink, so it must leave the new spot plate blank.
    fDocument.Run({"swatch", "Gold", "--cmyk", "0,0.2,1,0", "--spot"});
    EXPECT_EQ(fDocument.Gray("Gold", 50, 50, kReplace), 255);
    // The point lies in the blue square after the proxy, and blue takes full magenta, which gives
    // 0 on that plate.
    EXPECT_EQ(fDocument.Gray("Process Magenta", 5, 95, kReplace), 0) << "what follows is still separated";

    // Overwrites the image without placing the page again, so the next prints must read the file
    // anew. Its colour is pure cyan in RGB: full on the cyan plate, and blank on the black one.
    fDocument.folder.Write("photo.tif", SampleTIFF{.solid = {0, 255, 255}}.Bytes());
    EXPECT_EQ(fDocument.Gray("Process Cyan", 50, 50, kReplace), 0);
    EXPECT_EQ(fDocument.Gray("Process Black", 50, 50, kReplace), 255);
}

TEST_F(PrintOPI, DownSamplingBrings300To72)
{
    // Both sides shrink by 72/300: 600 * 0.24 = 144 and 300 * 0.24 = 72. The factor is the same in
    // both directions, although the square box stretches the image differently in each. A solid
    // colour must come through the sampling unchanged.
    Place({.width = 600, .height = 300, .solid = {10, 20, 30}});
    const Pagewell::Words options{"--opi", "replace", "--downsample"};
    // The carriage return in the match pins the end of the line, so that a longer number such as
    // 720 would not pass for 72.
    EXPECT_THAT(fDocument.Job(kReplace), HasSubstr("%%IncludedImageDimensions: 600 300\r"));
    EXPECT_THAT(fDocument.Job(options), HasSubstr("%%IncludedImageDimensions: 144 72\r"));
    EXPECT_EQ(fDocument.Proof(options).At(50, 50), (Pixel{10, 20, 30}));
}

TEST_F(PrintOPI, OmittingWritesOnlyTheReference)
{
    // The page is 100 points high and --at counts from its top, so the item's top lies at 100 - 20
    // = 80 and its bottom at -20. The position then lists the corners from the lower left by way
    // of the upper left, and the part below the page is not cut off.
    Place({}, {"--read-opi", "--at", "10,20"});
    // The reference names the placed page.eps and not the image inside it, since with omit the
    // whole item is left for later. Nothing is drawn, so the page stays white.
    EXPECT_THAT(fDocument.Job({"--opi", "omit"}),
                AllOf(HasSubstr("/page.eps\n%QDZImageDimensions: 100 100\n"),
                      HasSubstr("%QDZImagePosition: 10 -20 10 80 110 80 110 -20\n"), Not(HasSubstr("photo.tif")),
                      Not(HasSubstr("%%BeginDocument"))));
    EXPECT_EQ(fDocument.Proof({"--opi", "omit"}).At(50, 50), kWhitePixel);
}

TEST_F(PrintOPI, AFileThatIsNoImageKeepsTheProxyUnlessTheUserCancels)
{
    Place({});
    // Replaces the image with text after placing, so that the link is known but its file cannot be
    // decoded.
    fDocument.folder.Write("photo.tif", "just words");
    EXPECT_THAT(fDocument.Try({"print", "-o", "job.ps", "--opi", "replace"}).err, HasSubstr("not raster image"));
    EXPECT_EQ(fDocument.Proof(kReplace).At(50, 50), kProxyGray);
    // A cancelled print ends with status 2 and leaves no output file behind. It writes to another
    // name than the print above, whose job.ps already exists.
    EXPECT_EQ(fDocument.Try({"print", "-o", "no.ps", "--opi", "replace", "--answer", "cancel"}).status, 2);
    EXPECT_FALSE(FileExists(fDocument.folder.Path("no.ps")));
}

// Without alerts nobody can choose to go on without the item or one of its plates, so the print fails and says which
// file it could not print.
TEST(PrintOPIErrors, AnErrorThatNoAlertShowedFailsThePrintAndKeepsTheEarlierJob)
{
    const std::string badOPI20 = "%!PS-Kelvo-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n%%EndComments\n"
                                 "%%BeginOPI: 2.0\n%%ImageDimensions: 40 40\n%%BeginIncludedImage\n"
                                 "0 1 0 setrgbcolor 0 0 100 100 rectfill\n%%EndIncludedImage\n%%EndOPI\n"
                                 "1 0 0 setrgbcolor 10 10 20 20 rectfill\n%%EOF\n";
    const std::string photo = SampleTIFF{.width = 100, .height = 100}.Bytes();
    const struct {
        std::string eps;
        Pagewell::Words options;
        std::string reason;
    } cases[] = {
        {badOPI20, {}, "Corrupt file or bad PostScript"},
        {badOPI20, kReplace, "Corrupt file or bad PostScript"},
        {OPIPage("photo.tif"), kReplace, "Image Reader"},
        {GrayEPS(0.8, "%%CyanPlate: page.Cyan\n"), {"--plate", "Process Cyan"}, "Missing DCS plate"},
    };
    for (const auto& [eps, options, reason] : cases) {
        const PrintedDocument document;
        document.folder.Write("photo.tif", photo.substr(0, photo.size() / 2));
        document.Place("page.eps", eps, {"--read-opi"});
        // Stands for an earlier print, so that a failed one can be seen to leave it alone.
        document.folder.Write("job.ps", "the earlier job");

        Pagewell::Words print{"print", "-o", "job.ps"};
        print.insert(print.end(), options.begin(), options.end());
        Pagewell::Words quiet = print;
        quiet.push_back("--quiet");
        // The quiet print has to run before the one with alerts, because the latter succeeds and
        // overwrites job.ps.
        EXPECT_TRUE(document.Refuses(quiet, 1, "EPS Print: " + document.folder.Path("page.eps") + ": " + reason))
            << reason;
        EXPECT_EQ(ReadFile(document.JobPath()), "the earlier job") << reason;

        // An alert that the user saw and answered lets the print go on.
        const ProgramResult shown = document.Try(print);
        EXPECT_EQ(shown.status, 0) << reason;
        EXPECT_THAT(shown.err, HasSubstr(reason));
    }

    // Kept, the proxy of a damaged image prints as it is.
    const PrintedDocument kept;
    // Here no replacement is asked for, so the cut image does no harm even to a quiet print.
    kept.folder.Write("photo.tif", photo.substr(0, photo.size() / 2));
    kept.Place("page.eps", OPIPage("photo.tif"), {"--read-opi"});
    EXPECT_EQ(kept.Try({"print", "-o", "job.ps", "--quiet"}).status, 0);
    EXPECT_EQ(kept.Proof().At(50, 50), kProxyGray);
}

/// An installed font named "Unreadable" that opens but whose outlines cannot be read: each glyph's data claims more
/// contours than it holds.
class UnreadableFont {
public:
    // Turns a copy of DejaVu Sans into a broken font under another name and puts it where
    // fontconfig looks below the home folder. HOME is changed for the whole process, so the object
    // must be made before anything that should find the font.
    UnreadableFont()
    {
        std::string font = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        // Reads a big-endian number, the byte order of TrueType files; at() throws if the position
        // lies beyond the font.
        const auto number = [&](size_t at, size_t bytes) {
            size_t value = 0;
            for (size_t index = 0; index < bytes; ++index)
                value = value << 8 | uint8_t(font.at(at + index));
            return value;
        };
        // The table directory begins at byte 12, and the number of its 16-byte entries stands at
        // byte 4. Within an entry the tag is at 0, the table's offset at 8 and its length at 12.
        for (size_t entry = 12, end = entry + 16 * number(4, 2); entry < end; entry += 16) {
            const std::string tag = font.substr(entry, 4);
            const size_t offset = number(entry + 8, 4), length = number(entry + 12, 4);
            // Only the contents change and the length stays, so the other tables keep their
            // places. A glyph then claims 0x7F7F, or 32639, contours.
            if (tag == "glyf")
                font.replace(offset, length, length, '\x7F');
            if (tag != "name")
                continue;
            std::string names = font.substr(offset, length);
            // The name is stored both as single bytes and as UTF-16 with the high byte first. The
            // new name has ten letters like the old one, so lengths and offsets in the name table
            // stay valid, and the inner loop ends because the new name does not contain the old.
            for (const std::string& from : {"DejaVuSans"s, "\0D\0e\0j\0a\0V\0u\0S\0a\0n\0s"s}) {
                const std::string to = from.size() == 10 ? "Unreadable" : "\0U\0n\0r\0e\0a\0d\0a\0b\0l\0e"s;
                for (size_t at; (at = names.find(from)) != std::string::npos;)
                    names.replace(at, from.size(), to);
            }
            font.replace(offset, length, names);
        }
        fHome.Write(".fonts/Unreadable.ttf", font);
        setenv("HOME", fHome.Path().c_str(), 1);
    }
    // A copy would restore HOME a second time, when it may already be meant to differ.
    UnreadableFont(const UnreadableFont&) = delete;
    UnreadableFont& operator=(const UnreadableFont&) = delete;
    ~UnreadableFont() { setenv("HOME", fUsualHome.c_str(), 1); }

private:
    // Initialised before the constructor's body changes HOME, so it holds the former value. HOME
    // has to be set, since a string cannot be made from a null pointer.
    const std::string fUsualHome = getenv("HOME");
    ScratchFolder fHome;
};

// A font that the job needs and cannot get fails the print, alerts or not, and says which font and which item.
TEST(PrintOPIErrors, AFontThatCannotBeReadFailsThePrintAndNamesItself)
{
    // Has to come before the document, so that the commands run for it see the changed HOME, and
    // it outlives the document as well.
    const UnreadableFont font;
    const PrintedDocument document;
    document.Place("text.eps", MakeEPS("/Unreadable findfont 12 scalefont setfont 10 10 moveto (Hi) show",
                                       "0 0 100 100", "%%DocumentNeededResources: font Unreadable\n"));
    document.folder.Write("job.ps", "the earlier job");
    // Unlike the image and plate errors, this one fails in both modes, so the earlier job must
    // survive both prints.
    for (const bool quiet : {true, false}) {
        Pagewell::Words print{"print", "-o", "job.ps"};
        if (quiet)
            print.push_back("--quiet");
        EXPECT_TRUE(document.Refuses(
            print, 1, "EPS Print: " + document.folder.Path("text.eps") + ": Font downloading failed! [Unreadable]"))
            << quiet;
        EXPECT_TRUE(ReadFile(document.JobPath()) == "the earlier job") << quiet;
    }
}

TEST(PrintDCS, EachPlateOfOneFileOrOfFivePrintsItsOwn)
{
    // The grays differ from each other and from the composite's 0.8, so a mixed-up plate or a
    // composite printed in place of a plate shows up at once.
    const std::vector<std::pair<std::string, double>> plates{
        {"Cyan", 0}, {"Magenta", 0.2}, {"Yellow", 0.4}, {"Black", 0.6}};
    const PrintedDocument inOne, inFive;
    inOne.Place("one.eps", SingleFileDCS(plates));
    std::string comments;
    // Writes comments such as "%%CyanPlate: five.Cyan". The files lie in art beside the EPS, so
    // the names must be taken relative to its folder and not to the document's.
    for (const auto& [name, gray] : plates) {
        inFive.folder.Write("art/five." + name, GrayEPS(gray));
        comments += fmt::format("%%{0}Plate: five.{0}\n", name);
    }
    inFive.Place("art/five.eps", GrayEPS(0.8, comments));

    for (const PrintedDocument* document : {&inOne, &inFive}) {
        for (const auto& [name, gray] : plates)
            EXPECT_NEAR(document->Gray("Process " + name, 50, 50), gray * 255, 1) << name;
        EXPECT_EQ(document->Proof().At(50, 50), kProxyGray);
        document->Run({"swatch", "Unlisted", "--cmyk", "0,0,0,1", "--spot"});
        EXPECT_EQ(document->Gray("Unlisted", 50, 50), 255) << "a plate that the file lacks is knocked out";
    }
    // The earlier checks need this file. Once it is gone the plate is blank, and the composite
    // does not fill in for it.
    std::remove(inFive.folder.Path("art/five.Cyan").c_str());
    EXPECT_EQ(inFive.Gray("Process Cyan", 50, 50), 255);
}

TEST(PrintDCS, EachPlateOfADOSFilePrintsAsInAPlainFileWhereverItsOffsetsCountFrom)
{
    const std::vector<std::pair<std::string, double>> plates{{"Gold", 0.25}, {"Cyan", 0.5}};
    const std::string oneFile = SingleFileDCS(plates);
    // The same plates, but with offsets that count from the start of the DOS header. In the cases
    // below both ways of counting must give the same grays.
    const std::string countingTheHeader =
        SingleFileDCS(plates, "0.8 setgray 0 0 100 100 rectfill", DOSEPSBinaryHeader::kSize);
    const std::string fourFiles = GrayEPS(0.8, "%%CyanPlate: four.C\n%%BlackPlate: four.K\n");
    // 0.25 and 0.5 give 64 and 128 after rounding. Magenta and Black are not in the file, so their
    // plates are expected blank.
    const std::vector<std::pair<std::string, int>> inOne{
        {"Gold", 64}, {"Process Cyan", 128}, {"Process Magenta", 255}, {"Process Black", 255}};
    const std::vector<std::pair<std::string, int>> inFour{{"Process Cyan", 128}, {"Process Black", 153}};
    const struct {
        std::string name;
        std::string file;
        std::vector<std::pair<std::string, int>> grays;
        bool platesAreDOS = false;
    } cases[] = {
        {"one plain file", oneFile, inOne},
        {"one DOS file", WithDOSHeader(oneFile, SampleTIFF().Bytes()), inOne},
        {"one DOS file whose preview is damaged", WithDOSHeader(oneFile, "no TIFF"), inOne},
        {"one DOS file whose offsets count its header", WithDOSHeader(countingTheHeader, SampleTIFF().Bytes()), inOne},
        {"one DOS file without a preview whose offsets count its header", WithDOSHeader(countingTheHeader), inOne},
        {"DOS files of a DCS 1.0 set", WithDOSHeader(fourFiles, SampleTIFF().Bytes()), inFour, true},
    };
    for (const auto& [name, file, grays, platesAreDOS] : cases) {
        const PrintedDocument document;
        // Only the DCS 1.0 set keeps its plates in files of their own, and these have DOS headers
        // too, one of them with a damaged preview.
        if (platesAreDOS) {
            document.folder.Write("four.C", WithDOSHeader(GrayEPS(0.5), SampleTIFF().Bytes()));
            document.folder.Write("four.K", WithDOSHeader(GrayEPS(0.6), "no TIFF"));
        }
        document.Place("dcs.eps", file);
        for (const auto& [ink, gray] : grays)
            EXPECT_NEAR(document.Gray(ink, 50, 50), gray, 1) << name << ", " << ink;
        EXPECT_EQ(document.Proof().At(50, 50), kProxyGray) << name;
        // The composite must be cut exactly where the first plate begins. Offsets misread by the
        // length of the header would cut off its last lines.
        EXPECT_THAT(document.Job(), HasSubstr("0.8 setgray 0 0 100 100 rectfill\n%%EOF\n"))
            << name << ": the composite is whole";
    }
}

TEST(PrintDCS, ASpotPlatePrintsOrIsLeftToTheOPIServer)
{
    const PrintedDocument placed;
    placed.Place("spot.eps", SingleFileDCS({{"Black", 1}, {"Gold", 0.4}}));
    EXPECT_EQ(placed.Gray("Gold", 50, 50), 102);
    // With omit the plate holds no drawing: every line between the two custom colour comments must
    // begin with a percent sign.
    EXPECT_THAT(placed.Job({"--plate", "Gold", "--opi", "omit"}),
                testing::ContainsRegex("%%BeginCustomColor: Gold\n(%[^\n]*\n)+%%EndCustomColor"));
}

TEST(PrintDCS, EveryPlateIsGrayAndOneThatTheFileLacksKnocksOutWhatLiesBelow)
{
    const PrintedDocument document("300x100");
    // The swatch is Gold, the DCS file says GOLD, the other EPS says gold and the print asks for
    // gold: all must meet on one plate, whatever the case of the letters.
    document.Run({"swatch", "Gold", "--cmyk", "0,0.2,1,0", "--spot"});
    document.Run({"swatch", "Silver", "--cmyk", "0,0,0,0.3", "--spot"});
    // The silver band covers the lower half of the page and is placed first, so the DCS file at
    // the left lies on top of it.
    document.Place("silver.eps",
                   MakeEPS("0 0 0 0.3 (Silver) findcmykcustomcolor 1 setcustomcolor 0 0 300 50 rectfill", "0 0 300 50",
                           "%%DocumentCustomColors: (Silver)\n"),
                   {"--at", "0,50"});
    // The composite is red and yellow, which no plate in the file carries. Any of it on the
    // magenta or yellow plate would show that the composite was separated in place of the plates.
    document.Place("dcs.eps", SingleFileDCS({{"Black", 0.6}, {"GOLD", 0.4}},
                                            "1 0 0 setrgbcolor 0 0 100 100 rectfill 0 0 1 0 setcmykcolor 0 0 50 50 "
                                            "rectfill"));
    document.Place("gold.eps",
                   MakeEPS("0 0.2 1 0 (gold) findcmykcustomcolor 1 setcustomcolor 0 0 100 50 rectfill", "0 0 100 50"),
                   {"--at", "100,0"});
    document.Run({"qr", "text", "hello", "--at", "210,5", "--swatch", "Gold"});

    // At the DCS file, above and on the silver band; on the band beside it; at the gold file.
    const std::pair<std::string, std::vector<int>> plates[] = {{"Process Cyan", {255, 255, 255, 255}},
                                                               {"Process Magenta", {255, 255, 255, 255}},
                                                               {"Process Yellow", {255, 255, 255, 255}},
                                                               {"Process Black", {153, 153, 255, 255}},
                                                               {"gold", {102, 102, 255, 0}},
                                                               {"SILVER", {255, 255, 0, 255}}};
    for (const auto& [plate, grays] : plates) {
        const Picture proof = document.Proof({"--plate", plate});
        // Steps through all the pixels, three bytes each, so that a trace of colour away from the
        // probed points is found too.
        for (size_t at = 0; at < proof.rgb.size(); at += 3)
            ASSERT_TRUE(proof.rgb[at] == proof.rgb[at + 1] && proof.rgb[at] == proof.rgb[at + 2])
                << plate << " has colour at " << at / 3 % proof.width << ", " << at / 3 / proof.width;
        const int points[][2] = {{75, 25}, {75, 75}, {150, 75}, {150, 25}};
        for (size_t point = 0; point < grays.size(); ++point)
            EXPECT_EQ(proof.At(points[point][0], points[point][1]).red, grays[point]) << plate << ", point " << point;
        if (plate == "gold") {
            EXPECT_EQ(ScanBarcode(proof), "hello") << "the document's Gold swatch is on the plate";
        }
    }
    EXPECT_EQ(document.Job({"--plate", "gold"}), document.Job({"--plate", "Gold"}));

    // Made after the other prints, so job.ps holds these bytes when the refused prints are tried.
    // "Process Gold" is refused because Gold is a spot ink.
    const std::string before = document.Job();
    for (const std::string plate : {"Nope", "Process Gold"}) {
        EXPECT_TRUE(document.Refuses({"print", "-o", "job.ps", "--plate", plate}, 64,
                                     R"(its inks are "Process Cyan", "Process Magenta", "Process Yellow", )"
                                     R"("Process Black", "Gold", "Silver")"));
        EXPECT_EQ(ReadFile(document.JobPath()), before);
    }
}

TEST(PrintDCS, APlateFileNamedByAStringPrintsItsOwnFileAndTheNextPlateItsOwn)
{
    const PrintedDocument document;
    document.folder.Write("art/gold plate.eps", GrayEPS(0.2));
    document.folder.Write("art/silver.eps", GrayEPS(0.6));
    // The first name is a string in parentheses with a space in it and the second a bare word.
    // Ending the first at its space would lose the file and could upset the reading of the next
    // comment.
    document.Place("art/two.eps", GrayEPS(0.8, "%%PlateFile: (Gold) EPS Local (gold plate.eps)\n"
                                               "%%PlateFile: (Silver) EPS Local silver.eps\n"
                                               "%%DocumentCustomColors: (Gold) (Silver)\n"
                                               "%%CMYKCustomColor: 0 0.2 1 0 (Gold)\n%%+ 0 0 0 0.3 (Silver)\n"));
    EXPECT_EQ(document.Gray("Gold", 50, 50), 51);
    EXPECT_EQ(document.Gray("Silver", 50, 50), 153);
}

// A plate comment may go on over further lines, and header comments may run on far past the first 32 KB of a file: a
// plate that they name there, or whose comment goes on there, prints as one near the top does.
TEST(PrintDCS, APlateCommentContinuedOrFarDownALongHeaderPrintsItsPlate)
{
    // Lines of 31 bytes are added until 34007 bytes are reached, which puts what follows beyond
    // 32768.
    std::string padding;
    while (padding.size() < 34000)
        padding += "%%Title: a header that runs on\n";
    // The last whole line before byte 32000 ends at 31992. The plate comment with its 800 spaces
    // then runs to 32818, so the 32768 mark falls inside that line and the continuation lies
    // beyond it.
    const std::string across =
        padding.substr(0, padding.rfind('\n', 32000) + 1) + "%%PlateFile: (Copper) EPS" + std::string(800, ' ') + "\n";
    // The cases split the comment at different words and use all three kinds of line end: LF, CR
    // LF and CR.
    const struct {
        std::string comments;
        std::string plate;
    } cases[] = {
        {"%%PlateFile: (Copper) EPS\n%%+ Local cop.eps\n", "Copper"},
        {"%%PlateFile: (Magenta) EPS Local\r\n%%+ (cop.eps)\r\n", "Process Magenta"},
        {"%%PlateFile:\n%%+ (Copper)\n%%+ EPS\n%%+ Local\n%%+ cop.eps\n", "Copper"},
        {"%%CyanPlate:\r%%+ cop.eps\r", "Process Cyan"},
        {padding + "%%PlateFile: (Copper) EPS Local cop.eps\n", "Copper"},
        {padding + "%%CyanPlate: cop.eps\n", "Process Cyan"},
        {across + "%%+ Local cop.eps\n", "Copper"},
    };
    for (const auto& [comments, plate] : cases) {
        const PrintedDocument document;
        document.folder.Write("cop.eps", GrayEPS(0.2));
        document.Place("dcs.eps", GrayEPS(0.8, comments + "%%DocumentCustomColors: (Copper)\n"
                                                          "%%CMYKCustomColor: 0 0.5 1 0 (Copper)\n"));
        // The quiet print would fail if the plate were not found, so both modes must give 0.2 *
        // 255 = 51. On failure the end of the comments is shown; taking the larger of the size and
        // 40 first keeps the subtraction from wrapping around for short ones.
        for (const Pagewell::Words& options : {Pagewell::Words{"--quiet"}, Pagewell::Words{}})
            EXPECT_EQ(document.Gray(plate, 50, 50, options), 51)
                << comments.substr(std::max<size_t>(comments.size(), 40) - 40);
    }

    // A plate within the file: it prints alone on its plate, and the composite stops where it begins.
    const PrintedDocument inOne;
    // The gap breaks each plate comment after EPS and puts the offset and size on a continuation
    // line.
    inOne.Place("one.eps",
                SingleFileDCS({{"Copper", 0.2}, {"Black", 0.6}}, "0.8 setgray 0 0 100 100 rectfill", 0, "\n%%+ "));
    EXPECT_EQ(inOne.Gray("Copper", 50, 50, {"--quiet"}), 51);
    EXPECT_EQ(inOne.Gray("Process Black", 50, 50, {"--quiet"}), 153);
    EXPECT_EQ(inOne.Proof().At(50, 50), kProxyGray);
}

// A plate that the item lists and the file cannot give is missing, as a plate file that is gone is: the user is told,
// and without alerts the print fails, naming the file.
TEST(PrintDCS, APlateThatTheItemListsAndTheFileCannotGiveIsMissing)
{
    const std::string dcs = GrayEPS(0.8, "%%PlateFile: (Copper) EPS Local cop.eps\n%%CyanPlate: cyan.C\n"
                                         "%%DocumentCustomColors: (Copper)\n%%CMYKCustomColor: 0 0.5 1 0 (Copper)\n");
    const struct {
        std::string name;
        // What cop.eps holds, and in the process plate case cyan.C as well. A changedDCS that is
        // not empty replaces the EPS after it was placed.
        std::string plateFile;
        std::string plate;
        std::string changedDCS;
    } cases[] = {
        {"an empty plate file", "", "Copper"},
        {"a plate file of blank lines", "\n \t\r\n\n", "Copper"},
        {"an empty process plate file", "", "Process Cyan"},
        {"a DOS plate file whose PostScript is empty", WithDOSHeader("", SampleTIFF().Bytes()), "Copper"},
        {"a plate comment that the file no longer has", GrayEPS(0.2), "Copper", GrayEPS(0.8, "%%CyanPlate: cyan.C\n")},
    };
    for (const auto& [name, plateFile, plate, changedDCS] : cases) {
        const PrintedDocument document;
        document.folder.Write("cop.eps", plateFile);
        // When Copper is tested the cyan plate is kept good, so the plate that was asked for is
        // the only one at fault.
        document.folder.Write("cyan.C", plate == "Copper" ? GrayEPS(0.2) : plateFile);
        document.Place("dcs.eps", dcs);
        // The item was placed while the file still listed Copper, so the plate is asked for
        // although the comment, and not the plate file, is now gone.
        if (!changedDCS.empty())
            document.folder.Write("dcs.eps", changedDCS);
        document.folder.Write("job.ps", "the earlier job");

        const Pagewell::Words print{"print", "-o", "job.ps", "--plate", plate};
        Pagewell::Words quiet = print;
        quiet.push_back("--quiet");
        EXPECT_TRUE(document.Refuses(quiet, 1, "EPS Print: " + document.folder.Path("dcs.eps") + ": Missing DCS plate"))
            << name;
        EXPECT_EQ(ReadFile(document.JobPath()), "the earlier job") << name;
        const ProgramResult shown = document.Try(print);
        EXPECT_EQ(shown.status, 0) << name;
        EXPECT_THAT(shown.err, HasSubstr("Missing DCS plate")) << name;
    }

    // A plate within the file that holds no bytes is missing too.
    const PrintedDocument inOne;
    std::string one = SingleFileDCS({{"Copper", 0.2}});
    // Finds the size in the plate comment, the word after the offset that begins with #, and sets
    // it to 0. A comment ending in "#000700 85" would then end in "#000700 0", with the offset as
    // before.
    const size_t count = one.find(" ", one.find("#")) + 1;
    one.replace(count, one.find("\n", count) - count, "0");
    inOne.Place("one.eps", one);
    EXPECT_TRUE(inOne.Refuses({"print", "-o", "job.ps", "--plate", "Copper", "--quiet"}, 1, "Missing DCS plate"));
}

TEST(PrintDCS, APlateOutsideTheFolderIsNeverRead)
{
    const PrintedDocument document;
    // The marker comment makes the file recognisable in a job. Seen from art/sly.eps, ../secret
    // does lead to this file, so its absence from the job is not due to a wrong path.
    document.folder.Write("secret", GrayEPS(0, "% the secret itself\n"));
    document.Place("art/sly.eps", GrayEPS(0.8, "%%CyanPlate: ../secret\n%%PlateFile: (Gold) EPS Local ../secret\n"));
    // Tries both forms of reference, the DCS 1.0 plate comment and the %%PlateFile of DCS 2.0, as
    // each names the outside file.
    for (const std::string plate : {"Process Cyan", "Gold"})
        EXPECT_THAT(document.Job({"--plate", plate}), Not(HasSubstr("the secret itself")));
}

} // namespace
