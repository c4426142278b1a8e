#include "tests/support/PrintedDocument.h"
#include "tests/support/SampleEPS.h"
#include "tests/support/SampleTIFF.h"

#include <fmt/format.h>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

const Pagewell::Words kReplace{"--opi", "replace"};
constexpr std::string_view kCorrupt = "Corrupt file or bad PostScript";
constexpr std::string_view kAfterTheImage = "0 0 1 setrgbcolor 0 0 10 10 rectfill";

/// An OPI 1.3 image of photo.tif with `comments` among its own, then a blue square.
std::string OPI13Page(std::string_view comments)
{
    return MakeEPS(fmt::format("%QDZImageFileName: photo.tif\n{}%QDZImagePosition: 0 0 0 100 100 100 100 0\n"
                               "%%BeginObject: image\n0.8 setgray 0 0 100 100 rectfill\n%%EndObject\n{}",
                               comments, kAfterTheImage));
}

/// An OPI 2.0 image of photo.tif with `comments` among its own, then a blue square.
std::string OPI20Page(std::string_view comments)
{
    return MakeEPS(fmt::format("%%BeginOPI: 2.0\n%%ImageFileName: photo.tif\n{}%%BeginIncludedImage\n"
                               "0.8 setgray 0 0 100 100 rectfill\n%%EndIncludedImage\n%%EndOPI\n{}",
                               comments, kAfterTheImage));
}

struct PrintedPage {
    std::string job;
    std::string alerts;
    /// Only of a job that should draw.
    std::optional<Picture> proof;
};

enum class Proof : bool { kNone, kDrawn };

PrintedPage PrintWithPhoto(const std::string& eps, const SampleTIFF& photo, const Pagewell::Words& options = kReplace,
                           Proof proof = Proof::kDrawn)
{
    const PrintedDocument document;
    document.folder.Write("photo.tif", photo.Bytes());
    document.Place("page.eps", eps, {"--read-opi"});
    Pagewell::Words print{"print", "-o", "job.ps"};
    print.insert(print.end(), options.begin(), options.end());
    const ProgramResult result = document.Try(print);
    EXPECT_EQ(result.status, 0) << result.err;
    PrintedPage page{ReadFile(document.JobPath()), result.err};
    if (proof == Proof::kDrawn)
        page.proof = document.Proof(options);
    return page;
}

} // namespace

// The resolution, type and gray map of an OPI 1.3 image only describe it: they are read past, whatever their values
// and however many lines they take, and the replacement's own comments do not repeat them.
TEST(PrintOPIComments, DescriptiveOPI13CommentsLeaveTheReplacementWhole)
{
    std::string longGrayMap = "%QDZImageGrayMap:";
    for (int value = 0; value < 300; ++value)
        longGrayMap += value % 20 == 19 ? fmt::format("\n%%+ {}", value) : fmt::format(" {}", value);
    const std::string cases[] = {
        "%QDZImageResolution: 300 300\n",
        "%QDZImageResolution: 300\n%%+ 300\n",
        "%QDZImageType: 3 8\n",
        "%QDZImageType: 1e300 -1e300\n",
        "%QDZImageGrayMap: 0 64 128\n%%+ 192 255\n",
        "%QDZImageGrayMap: 0 -1 99999999999 x\n",
        longGrayMap + "\n",
    };
    const SampleTIFF photo{.width = 100, .height = 100, .solid = {200, 40, 90}};
    for (const std::string& comments : cases) {
        const PrintedPage page = PrintWithPhoto(OPI13Page(comments), photo);
        EXPECT_THAT(page.alerts, Not(HasSubstr(kCorrupt))) << comments;
        EXPECT_THAT(page.job, AllOf(HasSubstr("%QDZImagePosition: 0 0 0 100 100 100 100 0\r"),
                                    HasSubstr("%%IncludedImageDimensions: 100 100\r"), HasSubstr(kAfterTheImage),
                                    Not(HasSubstr("%QDZImageResolution")), Not(HasSubstr("%QDZImageType")),
                                    Not(HasSubstr("%QDZImageGrayMap"))))
            << comments;
        EXPECT_EQ(page.proof->At(50, 50), (Pixel{200, 40, 90})) << comments;
        EXPECT_EQ(page.proof->At(5, 95), (Pixel{0, 0, 255})) << comments;
    }
    // What the replacement does repeat still reaches it from beyond them.
    const std::string tinted = "%QDZImageResolution: 72\n%QDZImageGrayMap: 1 2\n%QDZImageColor: 0.5 0 0 0.25 (Teal)\n";
    EXPECT_THAT(PrintWithPhoto(OPI13Page(tinted), photo, kReplace, Proof::kNone).job,
                HasSubstr("%QDZImageColor: 0.5 0 0 0.25 (Teal)\r"));
}

// The job does not replace OPI 2.0 images, but it reads every block: a sound one passes through as it stands, and one
// whose comments contradict each other ends the pass with an alert.
TEST(PrintOPIComments, OPI20BlocksPassThroughWhenSoundAndStopThePassWhenNot)
{
    const struct {
        std::string comments;
        bool isSound;
    } cases[] = {
        {"%%Distilled\n", true},
        {"%%MainImage: photo-main.tif\n", true},
        {"%%TIFFASCIITag: 270 (a description\n%%+ that runs on\n%%+ for three lines)\n"
         "%%ImageDimensions: 100 100\n%%ImageCropRect: 0 0 100 100\n",
         true},
        {"%%ImageOverprint: true\n", true},
        {"%%Distilled\n%%MainImage: photo-main.tif\n%%ImageOverprint: false\n%%ImageInks: full_color\n", true},
        {"%%TIFFASCIITag: 270 (the crop follows)\n%%ImageCropRect: 0 0 100 100\n", false},
        {"%%ImageDimensions: 100 100\n%%ImageCropRect: 0 0 200 100\n", false},
    };
    for (const auto& [comments, isSound] : cases) {
        const PrintedPage page = PrintWithPhoto(OPI20Page(comments), SampleTIFF{.width = 100, .height = 100}, kReplace,
                                                isSound ? Proof::kDrawn : Proof::kNone);
        if (isSound) {
            EXPECT_THAT(page.alerts, Not(HasSubstr(kCorrupt))) << comments;
            EXPECT_THAT(page.job, AllOf(HasSubstr("%%BeginOPI: 2.0\n%%ImageFileName: photo.tif\n" + comments),
                                        HasSubstr(kAfterTheImage)))
                << comments;
            EXPECT_EQ(page.proof->At(50, 50), (Pixel{204, 204, 204})) << comments;
            EXPECT_EQ(page.proof->At(5, 95), (Pixel{0, 0, 255})) << comments;
        } else {
            EXPECT_THAT(page.alerts, HasSubstr(kCorrupt)) << comments;
            EXPECT_THAT(page.job, AllOf(Not(HasSubstr("%%BeginOPI")), Not(HasSubstr(kAfterTheImage)))) << comments;
        }
    }
}

// The print host reads a TIFF file through the host's own image services, where the unit of its resolution decides
// how far it is brought down.
TEST(PrintOPIComments, TheTIFFResolutionUnitDecidesTheDownSampledSize)
{
    const Pagewell::Words downSample{"--opi", "replace", "--downsample"};
    for (const auto& [inCentimetres, dimensions] : {std::pair(false, "24 24"), {true, "10 10"}}) {
        const SampleTIFF photo{.width = 100, .height = 100, .resolution = 300, .inCentimetres = inCentimetres};
        EXPECT_THAT(PrintWithPhoto(OPI13Page({}), photo, downSample, Proof::kNone).job,
                    HasSubstr(fmt::format("%%IncludedImageDimensions: {}\r", dimensions)));
    }
}
