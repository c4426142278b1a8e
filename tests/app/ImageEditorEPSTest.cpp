// The image editor's files through the command: their pixels are read directly, and an interpreter is only the witness.
#include "tests/support/Pagewell.h"
#include "tests/support/RastronixFile.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>

using File = RastronixFile;
namespace fs = std::filesystem;

namespace {

// In points. 48 can be divided by 2, 3, 4 and 6, so the stripes of that many channels are whole
// pixels wide at 72 dpi.
constexpr int kWidth = 48;
constexpr int kHeight = 32;
constexpr Pixel kRed{255, 0, 0};
const File::Ink kGold{"Gold", {0, 0.2, 1, 0.1}};
const File::Ink kTeal{"Teal", {1, 0, 0.5, 0}};

std::string Repeated(const std::string& bytes, int count)
{
    std::string all;
    while (count-- > 0)
        all += bytes;
    return all;
}

// Changes the first occurrence. The text must be there: if it is not, replace() throws
// std::out_of_range, so a case cannot run on unchanged bytes by mistake.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to)
{
    return bytes.replace(bytes.find(from), from.size(), to);
}

/// The file with a picture as large as the page.
File FullPage(File file)
{
    // At 576 pixels to the inch this gives 384 by 256, which still covers 48 by 32 points.
    file.columns = int(kWidth * file.resolution / 72);
    file.rows = int(kHeight * file.resolution / 72);
    return file;
}

/// An upright stripe for each channel, in which only that one is at its full value; `shift` moves every channel that
/// many stripes to the left.
File Striped(File file, int shift = 0)
{
    // Comes first, because the loop needs the final number of columns. The samples are appended,
    // so the file must come without pixels.
    file = FullPage(file);
    for (int pixel = 0; pixel < file.columns * file.rows; ++pixel) {
        // Worked out from left to right in whole numbers: column 17 of 48 with six channels gives
        // 17 * 6 / 48 = 2, the third stripe.
        const int stripe = pixel % file.columns * file.Channels() / file.columns;
        for (int channel = 0; channel < file.Channels(); ++channel)
            file.pixels += (stripe + shift) % file.Channels() == channel ? '\xFF' : '\0';
    }
    return file;
}

File RedPage(File file)
{
    file = FullPage(file);
    // Three bytes to a pixel, so this suits files in the default RGB mode.
    file.pixels = Repeated({'\xFF', 0, 0}, file.columns * file.rows);
    return file;
}

// Edges are fractions of the picture, measured from its top left corner; `operation` says how the
// shape combines with those before it.
File::Subpath Box(double left, double top, double right, double bottom, int operation)
{
    return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}, operation};
}

/// An ellipse in the box, of four curves.
File::Subpath Ellipse(double left, double top, double right, double bottom, int operation)
{
    // How far the control points of a quarter circle lie from its ends, for a radius of 1.
    constexpr double kHandle = 0.5523;
    const double x = (left + right) / 2, y = (top + bottom) / 2;
    // The handles' reach on each axis. A box from 0.1 to 0.9 gives 0.5523 * 0.8 / 2, about 0.22.
    const double dx = kHandle * (right - left) / 2, dy = kHandle * (bottom - top) / 2;
    // The corners run clockwise from the top. Each pair of handles holds the one for the curve
    // that arrives, then the one for the curve that leaves; swapping them would put loops into the
    // outline.
    return {.corners = {{x, top}, {right, y}, {x, bottom}, {left, y}},
            .operation = operation,
            .handles = {{{x - dx, top}, {x + dx, top}},
                        {{right, y - dy}, {right, y + dy}},
                        {{x + dx, bottom}, {x - dx, bottom}},
                        {{left, y + dy}, {left, y - dy}}}};
}

/// For each of so many upright stripes, near the top: "#" for that colour, "." for white.
std::string Stripes(const Picture& picture, int count, Pixel color)
{
    std::string stripes;
    // Samples the middle of each stripe: with six of them x is 4, 12, 20 and so on to 44. A colour
    // that is neither the wanted one nor white gives "?", so it cannot pass for an empty stripe.
    for (int x = kWidth / count / 2; x < kWidth; x += kWidth / count)
        stripes += IsNear(picture.At(x, 4), color) ? '#' : picture.At(x, 4) == kWhitePixel ? '.' : '?';
    return stripes;
}

std::vector<uint8_t> BytesOf(const std::string& bytes)
{
    return {bytes.begin(), bytes.end()};
}

/// A page of the picture's size, and a command that finds no interpreter.
struct Page : Pagewell {
    Page() : Pagewell({"--size", fmt::format("{}x{}", kWidth, kHeight)}) {}
    // Page() runs first, so the folder and doc.pwd exist when the image is written and placed.
    explicit Page(const File& file, Words options = {}) : Page()
    {
        options.insert(options.begin(), {"place", "doc.pwd", file.Write(folder)});
        RunAlone(options);
    }

    ProgramResult TryAlone(Words words) const
    {
        // With this PATH the command cannot find Ghostscript, so whatever succeeds here was done
        // by reading the pixels directly. The command itself is named by its full path and needs
        // no search.
        words.insert(words.begin(), {"env", "PATH=/nonexistent", BuiltFile("bin/pagewell")});
        return RunProgram(words, {}, folder.Path());
    }

    void RunAlone(const Words& words) const
    {
        const ProgramResult result = TryAlone(words);
        // Shows the command's own message when a step fails, as the picture read afterwards would
        // not explain it.
        EXPECT_EQ(result.status, 0) << result.err;
    }

    Picture Draw(Words words) const
    {
        words.insert(words.end(), {"-o", "out.png"});
        RunAlone(words);
        return Picture::FromPNG(folder.Path("out.png"));
    }

    Picture Show(const std::string& quality = "high") const
    {
        return Draw({"render", "doc.pwd", "--quality", quality});
    }
    // Reads the image file itself and not the document that it was placed in.
    Picture Preview() const { return Draw({"preview", "image.eps", "--size", fmt::format("{}x{}", kWidth, kHeight)}); }
};

// The witness: what Ghostscript makes of the same file, written into a folder apart from the
// page's.
Picture Interpreted(const File& file)
{
    const ScratchFolder folder;
    return DrawWithGhostscript(file.Write(folder), 72, 1, file.PageOptions());
}

TEST(ImageEditorEPS, EveryEncodingAndLayoutGivesTheInterpretersPixels)
{
    const File plain = FullPage({});
    // Settles first that the interpreter gives exactly these bytes. The nine combinations below
    // can then be compared with the bytes, without running it again.
    ASSERT_EQ(Interpreted(plain).rgb, BytesOf(plain.Pixels()));
    for (const auto encoding : {File::kBinary, File::kHexadecimal, File::kBase85}) {
        // Extra channels and interleaving by line change where the samples lie, but not the
        // picture.
        for (File file :
             {File{}, File{.lineInterleaved = true, .extraChannels = 2}, File{.extraChannels = 1, .dosHeader = true}}) {
            file.encoding = encoding;
            EXPECT_EQ(Page(FullPage(file)).Show().rgb, BytesOf(plain.Pixels())) << encoding << file.extraChannels;
        }
    }
}

TEST(ImageEditorEPS, JPEGDataGiveTheDecodersPixels)
{
    const File file = FullPage({.encoding = File::kJPEG});
    const std::string decoded = OutputOf({"djpeg", "-pnm"}, file.JPEG());
    // djpeg puts a short header before the samples, so the last 4608 bytes are taken, 48 * 32 * 3.
    EXPECT_EQ(Page(file).Show().rgb, BytesOf(decoded.substr(decoded.size() - file.Pixels().size())));
}

TEST(ImageEditorEPS, GrayInksAndPlatesLookAsTheirPostScriptDoes)
{
    const std::vector<File::Ink> sixInks = File::ProcessInks({kGold, kTeal});
    // The process inks come first, in the order cyan, magenta, yellow, black, and the spot inks
    // follow.
    const File::Ink cyan = sixInks[0], black = sixInks[3];
    const std::pair<const char*, File> cases[] = {
        {"gray JPEG", FullPage({.mode = File::kGray, .encoding = File::kJPEG})},
        {"CMYK", Striped({.mode = File::kCMYK})},
        {"CMYK JPEG", Striped({.mode = File::kCMYK, .encoding = File::kJPEG})},
        {"plates in the file", Striped({.inks = sixInks})},
        {"plate files", Striped({.encoding = File::kJPEG, .inks = sixInks, .plateFiles = true})},
        {"one spot", FullPage({.inks = {kTeal}})},
        {"cyan and a spot", Striped({.inks = {cyan, kGold}})},
        {"black and a spot", Striped({.inks = {black, kGold}})},
    };
    for (const auto& [name, file] : cases) {
        const Page page(file);
        const Picture expected = Interpreted(file);
        // Compared with a tolerance, since inks have to be converted for the screen, which the
        // command and Ghostscript each do in their own way.
        EXPECT_TRUE(LooksLike(page.Show(), expected)) << name;
        EXPECT_TRUE(LooksLike(page.Show("typical"), expected)) << name;
    }
}

TEST(ImageEditorEPS, AFineImageIsReducedForTheViewWithItsClippingPath)
{
    // Eight image pixels to a point, so even the view at 288 dpi has to reduce it two to one. The
    // path is the triangle that covers the upper left half.
    const File file = Striped({.resolution = 576, .clipPath = {{{{0, 0}, {1, 0}, {0, 1}}}}});
    const Page page(file);
    for (const int dpi : {72, 144, 288}) {
        const Picture expected = DrawWithGhostscript(page.folder.Path("image.eps"), dpi, 4, file.PageOptions());
        EXPECT_TRUE(LooksLike(page.Draw({"render", "doc.pwd", "--dpi", std::to_string(dpi)}), expected, 0.03)) << dpi;
    }
    EXPECT_TRUE(LooksLike(page.Show("fast"), page.Show(), 0.03));
    EXPECT_TRUE(LooksLike(page.Preview(), page.Show(), 0.03));
}

TEST(ImageEditorEPS, SubpathsCombineAndLeaveWhatIsOutsideUntouched)
{
    // Whether each quarter of the width shows, when the second and third are combined with the first two.
    const std::pair<int, std::string> cases[] = {{0, "#.#."}, {1, "###."}, {2, "#..."}, {3, ".#.."}};
    // The first box covers quarters one and two, the second box two and three. Operation 0 keeps
    // what lies in just one of them, 1 joins them, 2 takes the second from the first, and 3 keeps
    // what they share.
    for (const auto& [operation, expected] : cases) {
        const Page page(RedPage({.clipPath = {Box(0, 0, 0.5, 0.5, 1), Box(0.25, 0, 0.75, 0.5, operation)}}));
        for (const Picture& picture : {page.Show(), page.Show("typical"), page.Preview()}) {
            EXPECT_EQ(Stripes(picture, 4, kRed), expected) << operation;
            // The boxes end halfway down, at 16 of 32, so this point near the bottom lies outside
            // them and must stay paper.
            EXPECT_EQ(picture.At(kWidth / 8, kHeight - 4), kWhitePixel);
        }
    }

    // A first subpath that subtracts has the whole picture to take from, so it cuts a hole instead
    // of leaving nothing.
    const Page hole(RedPage({.clipPath = {Box(0.25, 0.25, 0.75, 0.75, 2)}}));
    EXPECT_EQ(hole.Show().At(2, 2), kRed);
    EXPECT_EQ(hole.Show().At(kWidth / 2, kHeight / 2), kWhitePixel);
}

TEST(ImageEditorEPS, CurvedClippingPathsClipAsTheirPostScriptDoes)
{
    const std::pair<const char*, File> cases[] = {
        {"alone", RedPage({.clipPath = {Ellipse(0.1, 0.1, 0.9, 0.9, 0)}})},
        {"combined", RedPage({.clipPath = {Ellipse(0.05, 0.1, 0.5, 0.9, 1), Box(0.6, 0.1, 0.9, 0.9, 1)}})},
    };
    const Pagewell::Words fine = {"render", "doc.pwd", "--dpi", "288"};
    for (const auto& [name, file] : cases) {
        const Page page(file);
        const Picture expected = DrawWithGhostscript(page.folder.Path("image.eps"), 288, 4, file.PageOptions());
        EXPECT_TRUE(LooksLike(page.Draw(fine), expected, 0.03)) << name;
        // The same outline, given to the item as its own clipping path, must draw the same curves.
        EXPECT_TRUE(LooksLike(Page(file, {"--clip-path"}).Draw(fine), expected, 0.03)) << name;
    }
}

TEST(ImageEditorEPS, TheItemsOwnClippingPathAgreesWithTheImages)
{
    const File file = RedPage({.clipPath = {Box(0.5, 0, 1, 0.25, 0)}});
    const Picture picture = Page(file, {"--clip-path"}).Show();
    EXPECT_EQ(picture.rgb, Page(file).Show().rgb);
    // The box covers x from 24 to 48 and y from 0 to 8, so 44,4 lies inside. Without this check
    // two blank pictures would also count as equal.
    EXPECT_EQ(picture.At(kWidth - 4, 4), kRed);
}

TEST(ImageEditorEPS, AProfileOfTheImagesFamilyGivesItsColours)
{
    // These profiles come with Ghostscript and must be installed on the machine that runs the
    // test.
    const auto profile = [](const std::string& name) { return ReadFile("/usr/share/color/icc/ghostscript/" + name); };
    File file = FullPage({.pixels = Repeated({50, 120, 50}, kWidth * kHeight), .profile = profile("rommrgb.icc")});
    // ROMM RGB is far wider than the screen's space, so red is driven towards 0. Had the profile
    // been ignored, it would stay 50.
    EXPECT_LT(Page(file).Show().At(9, 9).red, 10) << "this green lies beyond the screen's";

    // One is a CMYK profile and cut short as well, the other is for gray. Neither fits an RGB
    // image, so its values must show as they stand.
    for (const std::string& unusable : {profile("default_cmyk.icc").substr(0, 900), profile("sgray.icc")}) {
        file.profile = unusable;
        EXPECT_EQ(Page(file).Show().At(9, 9), (Pixel{50, 120, 50}));
    }
}

TEST(ImageEditorEPS, ThePreviewPrefersTheThumbnail)
{
    // The thumbnail is blue and the image red, so the colour tells which of them was shown.
    const Page page(RedPage({.resources = File::Thumbnail(16, 16, Repeated({0, 0, '\xFF'}, 256), true)}));
    EXPECT_TRUE(IsNear(page.Preview().At(kWidth / 2, kHeight / 2), {0, 0, 255}));
    // A square thumbnail leaves a white margin at both sides of a preview of 48 by 32.
    EXPECT_EQ(page.Preview().At(2, 2), kWhitePixel);
}

TEST(ImageEditorEPS, PrintsItsPixelsUnlessItsPostScriptHasMoreToSay)
{
    const std::pair<File, bool> cases[] = {
        {{.clipPath = {Box(0, 0, 0.5, 1, 0)}}, false},
        {{.encoding = File::kJPEG}, false},
        {{.resources = File::Resource(1021, {0, 0, 0, 1})}, true},
        {{.creator = "Another editor"}, true},
    };
    // The flag says whether the file's own PostScript must go into the job, as it must for the
    // added resource and for another creator.
    for (const auto& [options, isPassedThrough] : cases) {
        const File file = Striped(options);
        const Page page;
        // Run with the usual PATH, because a file by another creator needs the interpreter.
        page.Run({"place", file.Write(page.folder)});
        page.Run({"print", "-o", "job.ps"});
        const std::string job = page.folder.Path("job.ps");
        // This word marks the file's own PostScript in the job. Whichever way is taken, the
        // printed page must look the same.
        EXPECT_EQ(ReadFile(job).find("drawpixels") != std::string::npos, isPassedThrough);
        EXPECT_TRUE(LooksLike(DrawWithGhostscript(job, 72, 1), Interpreted(file)));
    }
}

TEST(ImageEditorEPS, EachInkPrintsOnItsOwnPlate)
{
    const std::vector<File::Ink> inks = File::ProcessInks({kGold, kTeal});
    const Page page(Striped({.inks = inks}));
    // With six inks magenta is the second stripe and Teal the last. A plate prints in black,
    // whatever colour its ink has.
    const std::pair<std::string, std::string> cases[] = {{"Process Magenta", ".#...."}, {"Teal", ".....#"}};
    for (const auto& [plate, expected] : cases) {
        page.Run({"print", "-o", "job.ps", "--plate", plate});
        EXPECT_EQ(Stripes(DrawWithGhostscript(page.folder.Path("job.ps"), 72, 1), 6, kBlackPixel), expected) << plate;
    }
}

TEST(ImageEditorEPS, AChangedFilePrintsAsItNowIsOnTheCompositeAndEveryPlate)
{
    const std::vector<File::Ink> inks = File::ProcessInks({kGold, kTeal});
    const File placed = Striped({.inks = inks});
    const Page page(placed);
    // The shift moves each ink one stripe to the left: magenta from the second to the first, Gold
    // from the fifth to the fourth. So the plates tell the old file from the new.
    const File changed = Striped({.inks = inks}, 1);
    const std::string path = changed.Write(page.folder);
    // The file is rewritten at once, so its time is moved on by five seconds to make the change
    // certain to show.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
    // The first item is the frame, the second the picture with the link.
    ASSERT_EQ(page.Item(page.Info()["items"][1]["id"].dump())["link"]["state"], "modified");

    // Until an update the screen shows what was placed.
    EXPECT_TRUE(LooksLike(page.Show(), Interpreted(placed)));
    page.Run({"print", "-o", "job.ps"});
    EXPECT_TRUE(LooksLike(DrawWithGhostscript(page.folder.Path("job.ps"), 72, 1), Interpreted(changed)));
    const std::pair<std::string, std::string> plates[] = {
        {"Process Magenta", "#....."}, {"Gold", "...#.."}, {"Teal", "....#."}};
    for (const auto& [plate, expected] : plates) {
        page.Run({"print", "-o", "job.ps", "--plate", plate});
        EXPECT_EQ(Stripes(DrawWithGhostscript(page.folder.Path("job.ps"), 72, 1), 6, kBlackPixel), expected) << plate;
    }

    // With nothing left to read, the proxy stands in.
    fs::remove(path);
    page.Run({"print", "-o", "job.ps"});
    EXPECT_TRUE(LooksLike(DrawWithGhostscript(page.folder.Path("job.ps"), 72, 1), Interpreted(placed)));
}

TEST(ImageEditorEPS, WhatCannotBeReadDirectlyIsPlacedThroughItsPostScript)
{
    // Leaves out the first two records of 26 bytes, so that the knots stand without what should
    // introduce them.
    const std::string strayKnots = File::PathRecords({Box(0, 0, 1, 1, 0)}).substr(2 * 26);
    const std::string cases[] = {
        RedPage({.creator = "Another editor"}).Bytes(),
        RedPage({.setup = "%VectorMaskedImagery\n"}).Bytes(),
        RedPage({.depth = 16}).Bytes(),
        RedPage({.setup = "%DuotoneInks: 2\n"}).Bytes(),
        RedPage({.setup = "/CIEBasedABC pop\n"}).Bytes(),
        RedPage({.resources = File::Resource(1000, "four").substr(0, 13)}).Bytes(),
        RedPage({.resources = File::Resource(2000, strayKnots, "A") + File::Resource(2999, "\1A")}).Bytes(),
        Replaced(RedPage({}).Bytes(), "%ImageData: 48", "%ImageData: 0"),
    };
    for (const std::string& bytes : cases) {
        // The loop variable refers into the array, so the difference of addresses is the case's
        // index.
        SCOPED_TRACE(&bytes - cases);
        const Page page;
        page.folder.Write("image.eps", bytes);
        // Refused without an interpreter, which proves that the pixels were not read directly. The
        // next line places the same file with the interpreter at hand.
        EXPECT_EQ(page.TryAlone({"place", "doc.pwd", "image.eps", "--quiet"}).status, 1);
        page.Run({"place", "image.eps"});
        EXPECT_EQ(page.Render().At(9, 9), kRed);
    }
}

TEST(ImageEditorEPS, APlateOutsideTheFilesFolderIsNotRead)
{
    // Read as a plate, the file above the folder would paint the page gold.
    const File white = FullPage({.pixels = std::string(kWidth * kHeight, '\0'), .inks = {kGold}, .plateFiles = true});
    const Page page;
    // As ink, zeros mean none, so the composite is white. As a gray file the same zeros are black,
    // which a plate would turn into full ink.
    page.folder.Write("x", FullPage({.mode = File::kGray, .pixels = white.pixels}).Bytes());
    page.Run({"place", page.folder.Write("art/image.eps", Replaced(white.Bytes(), "image.eps.0", "../x"))});
    EXPECT_EQ(page.Render().At(9, 9), kWhitePixel);
}

TEST(ImageEditorEPS, AMissingPlateLeavesTheCompositeToShow)
{
    const File file = Striped({.inks = File::ProcessInks({kGold}), .plateFiles = true});
    const Page page(file);
    // Plate files are numbered from 0, so this removes the last of five, Gold's.
    std::remove(page.folder.Path("image.eps.4").c_str());
    // The tolerance is wider here, since the composite stands in for the plates.
    EXPECT_TRUE(LooksLike(page.Render(), Interpreted(file), 0.1));
}

TEST(ImageEditorEPS, PixelsThatFallShortAreRefusedOrShownAsABox)
{
    for (const auto encoding : {File::kBinary, File::kJPEG}) {
        // The header promises 64 rows, twice as many as the data hold.
        const std::string bytes = Replaced(FullPage({.encoding = encoding}).Bytes(), "Data: 48 32", "Data: 48 64");
        const Page page;
        page.folder.Write("short.eps", bytes);
        EXPECT_TRUE(page.Refuses({"place", "short.eps"}, 1, "is damaged"));
        page.Run({"place", "short.eps", "--proxy", "never"});
        // The two qualities agree to the byte, since with no proxy and no whole pixels both fall
        // back to the same box.
        EXPECT_EQ(page.Show().rgb, page.Show("fast").rgb);
    }
}

} // namespace
