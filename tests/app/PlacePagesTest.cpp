/*
 * These tests place pages of one Pagewell document into another and check that they draw, print,
 * update and undo like the originals. The fixture writes three EPS files, builds a source document
 * from them and runs each command against a separate target. Most expectations compare a render of
 * the target with one of the source, or probe pixels whose positions follow from where the
 * source's drawings lie. Others read the item's description, where the link state tells whether
 * the source, or a file nested in it, has changed. Several tests rewrite or remove the source
 * midway, so the order of their steps matters.
 */
#include "tests/support/PrintedDocument.h"
#include "tests/support/SampleEPS.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Words = Pagewell::Words;

constexpr Pixel kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

std::string Box(const std::string& rgb)
{
    return MakeEPS(rgb + " setrgbcolor 0 0 100 100 rectfill\n");
}

// The tint procedure turns a tint t into 0, 0.2t, t and 0.1t, which at full tint equals the values
// in the header comment. Courier is named in the header but not used by the drawing, so finding it
// on an item shows that the list of fonts comes from the comments.
const std::string kGoldText =
    MakeEPS("[/Separation (Gold) /DeviceCMYK {dup 0 mul exch dup .2 mul exch dup .1 mul}]"
            " setcolorspace 1 setcolor 10 10 80 40 rectfill\n"
            "0 setgray /Times-Roman findfont 30 scalefont setfont 10 60 moveto (Three) show\n",
            "0 0 100 100",
            "%%DocumentNeededResources: font Times-Roman\n%%+ font Courier\n"
            "%%DocumentCustomColors: (Gold)\n%%CMYKCustomColor: 0 0.2 1 0.1 (Gold)\n");

/// The target is doc.pwd. Its source, book.pwd, has three pages of the same size.
class PlacePages : public testing::Test {
protected:
    // Page 1 has a red square from -9,-9 to 91,91 that reaches into the bleed. Page 2 has a blue
    // disc of radius 40 around 150,50 and a green patch below it to the left. Page 3 has a Gold
    // bar from 60,50 to 140,90 with text above it. The pixel positions in the tests rest on these
    // figures.
    PlacePages()
    {
        Write("one.eps", Box("1 0 0"));
        Write("two.eps", MakeEPS("0 0 1 setrgbcolor 50 50 40 0 360 arc fill 0 1 0 setrgbcolor 0 0 30 20 rectfill\n"));
        Write("three.eps", kGoldText);
        NewSource("book.pwd", "3",
                  "place one.eps --at -9,-9\nplace two.eps --page 2 --at 100,0\nplace three.eps --page 3 --at 50,0\n");
    }

    std::string Path(const std::string& name) const { return fDoc.folder.Path(name); }
    void Write(const std::string& name, const std::string& bytes) const { fDoc.folder.Write(name, bytes); }

    // This runs a command that names its document itself, where fDoc.Run works on the target. A
    // failed ASSERT leaves just this function, so the caller carries on after it.
    void Bare(const Words& words, const std::string& input = {}) const
    {
        const ProgramResult result = fDoc.TryBare(words, input);
        ASSERT_EQ(result.status, 0) << result.err;
    }

    // Removing the file first lets a test build a source again under the same name; it is no error
    // if there is none. The verbs run as one batch on the new document.
    void NewSource(const std::string& name, const std::string& pages, const std::string& verbs) const
    {
        fs::remove(Path(name));
        Bare({"new", name, "--size", "200x100", "--pages", pages, "--bleed", "9"});
        Bare({"batch", name}, verbs);
    }

    // Each call overwrites source.png, and the picture is read back at once, so earlier results
    // stay valid.
    Picture RenderSource(const std::string& page, const std::string& dpi = "72") const
    {
        Bare({"render", "book.pwd", "-o", "source.png", "--page", page, "--dpi", dpi});
        return Picture::FromPNG(Path("source.png"));
    }

    std::string Place(const std::string& pages) const
    {
        // With several pages the output has one ID to a line, in the order in which they were
        // placed.
        return fDoc.Run({"place", "book.pwd", "--source-pages", pages});
    }
    std::string LinkState(const std::string& id) const { return fDoc.Item(id)["link"]["state"]; }

    /// The page numbers of the items whose IDs were printed.
    std::string PageNumbers(const std::string& ids) const
    {
        // The numbers are joined without a separator, so pages 3 and 1 give "31". That stays
        // unambiguous because the sources here have no more than three pages.
        std::istringstream lines(ids);
        std::string numbers;
        for (std::string id; lines >> id;)
            numbers += fDoc.Run({"get", id, "Pgnb"});
        return numbers;
    }

    PrintedDocument fDoc{"200x100", "3"};
};

TEST_F(PlacePages, EachPageDrawsAsItsSourceDoesLiveAndFromItsPreview)
{
    const std::string source = ReadFile(Path("book.pwd"));
    // Bytes and time are both kept to show that placing a page does not write to its source, not
    // even with the same content.
    const auto written = fs::last_write_time(Path("book.pwd"));
    for (const std::string page : {"1", "2", "3"}) {
        SCOPED_TRACE(page);
        // Source and target pages are the same size, so a page placed at the origin covers the
        // target exactly and the two renders can be compared whole.
        const json item = fDoc.Item(fDoc.Run({"place", "book.pwd", "--source-pages", page, "--page", page}));
        EXPECT_EQ(item["kind"], "page");
        EXPECT_EQ(item["bounds"], json({0, 0, 200, 100}));
        EXPECT_EQ(item["link"], json({{"path", "book.pwd"}, {"state", "ok"}}));
        // At this resolution a preview would be blurred.
        EXPECT_TRUE(LooksLike(fDoc.Render({"--page", page, "--dpi", "288"}), RenderSource(page, "288"), 0.0005));
        EXPECT_TRUE(LooksLike(fDoc.Render({"--page", page, "--quality", "typical"}), RenderSource(page)));
    }
    EXPECT_EQ(ReadFile(Path("book.pwd")), source);
    EXPECT_EQ(fs::last_write_time(Path("book.pwd")), written);
}

TEST_F(PlacePages, EachPagePrintsWithItsVectorsAsItsSourceDoes)
{
    Bare({"print", "book.pwd", "-o", "source.ps"});
    const std::string id = Place("1");
    for (const std::string page : {"1", "2", "3"}) {
        // One item is switched from page to page, so this also covers printing after a change of
        // page number.
        fDoc.Run({"set", id, "Pgnb", page});
        fDoc.Job();
        EXPECT_TRUE(LooksLike(DrawWithGhostscript(fDoc.JobPath(), 144, 4),
                              DrawWithGhostscript(Path("source.ps"), 144, 4, {"-sPageList=" + page}), 0.003))
            << page;
    }
    // The item shows page 3 by now, and 100,70 lies in the Gold bar. Dark on the Gold plate and
    // blank on the yellow one means that the ink stays a spot colour and is not split into process
    // inks.
    EXPECT_LT(fDoc.Gray("Gold", 100, 70), 5);
    EXPECT_GT(fDoc.Gray("Process Yellow", 100, 70), 250);

    fs::remove(Path("book.pwd"));
    EXPECT_TRUE(IsNear(fDoc.Proof().At(50, 50), kRed, 10)) << "the preview";
    EXPECT_TRUE(IsNear(fDoc.Proof().At(150, 50), kWhitePixel));
}

TEST_F(PlacePages, TheCropDecidesWhetherTheBleedShows)
{
    // The bleed of 9 on each side makes the item 218 by 118. At 20,20 its page proper starts at
    // 29,29, just where the trimmed item is placed on the other page.
    const std::string bled = fDoc.Run({"place", "book.pwd", "--crop", "bleed", "--at", "20,20"});
    const std::string trimmed = fDoc.Run({"place", "book.pwd", "--at", "29,29", "--page", "2"});
    EXPECT_EQ(fDoc.Item(bled)["bounds"], json({20, 20, 238, 138}));
    EXPECT_EQ(fDoc.Item(trimmed)["bounds"], json({29, 29, 229, 129}));
    for (const std::string quality : {"high", "typical"}) {
        const Picture withBleed = fDoc.Render({"--quality", quality});
        // The red square ends 91 points into the source page, which is 29 + 91 = 120 here, so 118
        // is red and 122 white. On the trimmed item the bleed is cut off and 25,25 stays empty.
        EXPECT_TRUE(IsNear(withBleed.At(21, 21), kRed));
        EXPECT_TRUE(IsNear(withBleed.At(118, 50), kRed));
        EXPECT_TRUE(IsNear(withBleed.At(122, 50), kWhitePixel));
        EXPECT_TRUE(IsNear(fDoc.Render({"--quality", quality, "--page", "2"}).At(25, 25), kWhitePixel));
    }
}

TEST_F(PlacePages, SeveralPagesCascadeAndLetEachOtherShowThrough)
{
    std::istringstream ids(fDoc.Run({"place", "book.pwd", "--source-pages", "1-3", "--at", "5,0"}));
    int offset = 0;
    // Each further page is shifted by 10 points right and down. The offset must end at 30, which
    // proves that three IDs were printed and not fewer.
    for (std::string id; ids >> id; offset += 10)
        EXPECT_EQ(fDoc.Item(id)["bounds"], json({5 + offset, offset, 205 + offset, 100 + offset}));
    EXPECT_EQ(offset, 30);
    for (const std::string quality : {"high", "typical"}) {
        const Picture picture = fDoc.Render({"--quality", quality});
        // The first page lies at the bottom, so red at 40,40 is seen through the two above it. The
        // second page's disc is centred on 165,60 after the shift, and the third page is empty at
        // 185,60.
        EXPECT_TRUE(IsNear(picture.At(40, 40), kRed));
        EXPECT_TRUE(IsNear(picture.At(185, 60), kBlue));
    }
}

TEST_F(PlacePages, PagesAreChosenByListsAndRanges)
{
    // The order of the list is kept and repeated pages are placed again. Ranges are cut at the
    // last page, so "2-2000000000" gives 2 and 3, and in "9,1-99" the 9 is dropped.
    const std::pair<const char*, const char*> cases[] = {{"3,1", "31"},          {"1,2-3", "123"},  {"2,2", "22"},
                                                         {"2-2000000000", "23"}, {"9,1-99", "123"}, {"3-9", "3"}};
    for (const auto& [chosen, placed] : cases)
        EXPECT_EQ(PageNumbers(Place(chosen)), placed) << chosen;
    // If at least one chosen page exists, the missing ones bring a message and the rest is still
    // placed.
    EXPECT_THAT(fDoc.Try({"place", "book.pwd", "--source-pages", "2,9"}).err,
                testing::HasSubstr("\"book.pwd\" ends with page 3, so no later page is placed."));
    // Pages past the end are no pages of the source: with none left, nothing is placed.
    const std::string id = Place("2");
    const json before = fDoc.Info();
    for (const char* past : {"4", "9", "4-9", "5,7", "2000000000"})
        EXPECT_TRUE(
            fDoc.Refuses({"place", "book.pwd", "--source-pages", past}, 1, "\"book.pwd\" ends with page 3, so page"))
            << past;
    EXPECT_TRUE(
        fDoc.Refuses({"set", id, "Pgnb", "4"}, 1, "\"book.pwd\" ends with page 3, so page 4 cannot be placed."));
    EXPECT_EQ(fDoc.Info(), before);
    // These cannot be read as page lists, whatever the source holds: page zero, a range that runs
    // backwards, a missing number, a letter, a double range and an empty list. They end with
    // status 64, unlike lists that merely run past the end.
    for (const char* bad : {"0", "3-1", "1,", "a", "1-2-3", ""})
        EXPECT_TRUE(fDoc.Refuses({"place", "book.pwd", "--source-pages", bad}, 64, "")) << bad;
}

TEST_F(PlacePages, APageReplacesAGraphicAndIsUndoneInOneStep)
{
    const std::string graphic = fDoc.Run({"place", "one.eps"});
    EXPECT_EQ(PageNumbers(fDoc.Run({"place", "book.pwd", "--replace", graphic, "--source-pages", "2"})), "2");
    const json before = fDoc.Info();
    // Three pages are placed by one command, so a single undo has to remove them all. The render
    // after redo must match the first one exactly, and the last undo brings back the document with
    // the replaced graphic.
    fDoc.Run({"batch"}, "place book.pwd --source-pages 1-3 --page 2\nrender -o a.png --page 2\nundo\nredo\n"
                        "render -o b.png --page 2\nundo\n");
    EXPECT_EQ(fDoc.Info(), before);
    EXPECT_TRUE(LooksLike(Picture::FromPNG(Path("b.png")), Picture::FromPNG(Path("a.png")), 0));
}

TEST_F(PlacePages, ADocumentIsNeverNestedInItself)
{
    // A relative link target is resolved from the folder of the link itself, so the alias leads to
    // the target document.
    fs::create_symlink("doc.pwd", Path("alias.pwd"));
    for (const char* spelling : {"doc.pwd", "./doc.pwd", "alias.pwd"})
        EXPECT_TRUE(fDoc.Refuses({"place", spelling}, 1, "into itself")) << spelling;

    // Page 2 of b.pwd shows the target through the alias, and c.pwd shows it one level deeper.
    // Page 1 of b.pwd stays empty.
    NewSource("b.pwd", "2", "place alias.pwd --page 2\n");
    NewSource("c.pwd", "1", "place b.pwd --source-pages 2\n");
    EXPECT_TRUE(fDoc.Refuses({"place", "b.pwd", "--source-pages", "2"}, 1, "\"b.pwd\" shows the document"));
    EXPECT_TRUE(fDoc.Refuses({"place", "b.pwd", "--source-pages", "1-2"}, 1, "\"b.pwd\" shows the document"));
    EXPECT_TRUE(fDoc.Refuses({"place", "c.pwd"}, 1, "\"c.pwd\" shows the document"));
    // The refusal depends on the pages that are placed, not on the whole file: page 1 does not
    // show the target, so it is accepted.
    EXPECT_EQ(fDoc.Item(fDoc.Run({"place", "b.pwd"}))["kind"], "page");
}

TEST_F(PlacePages, ACycleThatIsMadeOnDiskStillDrawsAndEnds)
{
    // Each of the two shows the other, and has the stamp that the other remembers.
    const auto stamp = fs::last_write_time(Path("book.pwd"));
    // All copies are brought to the same length of 1 MiB and given the same time, so exchanging
    // one for another does not make a link look modified. A file longer than that would be cut
    // short.
    const auto install = [&](const std::string& from, const std::string& as) {
        fs::copy_file(Path(from), Path(as), fs::copy_options::overwrite_existing);
        fs::resize_file(Path(as), 1 << 20);
        fs::last_write_time(Path(as), stamp);
    };
    // The two names first hold harmless copies of the book, so that each can be placed in a
    // document. Just then are they overwritten by those documents, which closes the circle.
    install("book.pwd", "a.pwd");
    install("book.pwd", "b.pwd");
    NewSource("shows-b.pwd", "1", "place b.pwd --at 50,0\n");
    NewSource("shows-a.pwd", "1", "place a.pwd --at 50,0\n");
    install("shows-b.pwd", "a.pwd");
    install("shows-a.pwd", "b.pwd");

    Bare({"render", "a.pwd", "-o", "a.png"});
    const Picture picture = Picture::FromPNG(Path("a.png"));
    // Each level adds 50 points. The page shows b.pwd at 50, a.pwd within it at 100, and at 150
    // the preview of b.pwd from when it was still the book, whose red square is visible from there
    // on.
    EXPECT_TRUE(IsNear(picture.At(120, 50), kWhitePixel));
    EXPECT_TRUE(IsNear(picture.At(180, 50), kRed)) << "the third level is the preview";

    // Once both are out of date, each would have the other updated.
    for (const char* name : {"a.pwd", "b.pwd"})
        fs::last_write_time(Path(name), stamp + std::chrono::seconds(5));
    EXPECT_THAT(fDoc.TryBare({"update", "a.pwd"}).err, testing::HasSubstr("nested inside itself"));
    // Placing one of the two in a third document and rendering it must come to an end as well;
    // there is nothing to compare.
    Bare({"place", "doc.pwd", "a.pwd"});
    fDoc.Render();
}

TEST_F(PlacePages, UpdateFollowsTheSourceAndKeepsPageAndCrop)
{
    const std::string id = fDoc.Run({"place", "book.pwd", "--source-pages", "2", "--crop", "bleed"});
    // The change is made to page 2 of the source, the page that is shown, by adding the red square
    // there.
    Bare({"place", "book.pwd", "one.eps", "--page", "2"});
    EXPECT_EQ(LinkState(id), "modified");
    // Until it is updated the item keeps drawing what it had, although the link already counts as
    // modified.
    EXPECT_TRUE(IsNear(fDoc.Render().At(50, 50), kWhitePixel));

    fDoc.Run({"update"});
    EXPECT_EQ(LinkState(id), "ok");
    EXPECT_EQ(fDoc.Item(id)["bounds"], json({0, 0, 218, 118}));
    for (const std::string quality : {"high", "typical"}) {
        // With the bleed of 9 included, the new square starts at 9, so 50,50 is red and 5,50 is
        // still empty. The disc is centred on 159,59, and its blue at 160,50 shows that the item
        // still shows page 2.
        const Picture picture = fDoc.Render({"--quality", quality});
        EXPECT_TRUE(IsNear(picture.At(50, 50), kRed));
        EXPECT_TRUE(IsNear(picture.At(5, 50), kWhitePixel));
        EXPECT_TRUE(IsNear(picture.At(160, 50), kBlue));
    }
}

TEST_F(PlacePages, UpdateFollowsFilesThatAreNestedAtAnyDepthWithoutWritingTheSources)
{
    NewSource("middle.pwd", "1", "place book.pwd\n");
    // The first item depends on one.eps through the book, and the second through middle.pwd and
    // the book. The third shows page 2 of the book, which does not use that file, and must stay
    // unaffected.
    const std::string direct = Place("1"), deep = fDoc.Run({"place", "middle.pwd", "--page", "2"});
    const std::string unaffected = fDoc.Run({"place", "book.pwd", "--source-pages", "2", "--page", "3"});
    const std::string sources = ReadFile(Path("book.pwd")) + ReadFile(Path("middle.pwd"));

    // The trailing space makes the file one byte longer than the red one, so it differs in size
    // and not just in time.
    Write("one.eps", Box("0 1 0 "));
    EXPECT_EQ(LinkState(direct) + LinkState(deep) + LinkState(unaffected), "modifiedmodifiedok");
    EXPECT_TRUE(IsNear(fDoc.Render().At(50, 50), kRed));

    fDoc.Run({"update"});
    EXPECT_EQ(LinkState(direct) + LinkState(deep), "okok");
    for (const std::string page : {"1", "2"}) {
        for (const std::string quality : {"high", "typical"})
            EXPECT_TRUE(IsNear(fDoc.Render({"--page", page, "--quality", quality}).At(50, 50), kGreen)) << page;
    }
    // The new green reaches the target even though the documents in between are left byte for byte
    // as they were.
    EXPECT_EQ(ReadFile(Path("book.pwd")) + ReadFile(Path("middle.pwd")), sources);
}

TEST_F(PlacePages, ThePreviewDrawsWhenThePageOrTheSourceIsGone)
{
    const std::string id = Place("2");
    const Picture expected = RenderSource("2");

    // The book is rebuilt with a single page, so the page that the item shows no longer exists
    // while the file does. The update reports this, and the link still ends up as ok.
    NewSource("book.pwd", "1", "place one.eps\n");
    EXPECT_THAT(fDoc.Try({"update"}).err, testing::HasSubstr("\"book.pwd:2\" no longer exists"));
    EXPECT_EQ(LinkState(id), "ok");
    EXPECT_TRUE(LooksLike(fDoc.Render(), expected));

    // Cutting the file to its first 5000 bytes makes it unreadable. Update and place must both
    // refuse it, which differs from a file that is gone, where the update succeeds and marks the
    // link as missing.
    Write("book.pwd", ReadFile(Path("book.pwd")).substr(0, 5000));
    EXPECT_TRUE(fDoc.Refuses({"update"}, 1, "damaged"));
    EXPECT_TRUE(fDoc.Refuses({"place", "book.pwd", "--source-pages", "1-2"}, 1, "damaged"));

    fs::remove(Path("book.pwd"));
    fDoc.Run({"update"});
    EXPECT_EQ(LinkState(id), "missing");
    EXPECT_TRUE(LooksLike(fDoc.Render(), expected));
}

TEST_F(PlacePages, FontsAndSpotInksOfThePageReachTheTarget)
{
    // Page 1 uses no fonts or inks, so nothing may arrive from page 3 of the same file until that
    // page is placed.
    const json plain = fDoc.Item(Place("1"));
    EXPECT_EQ(plain["fonts"], json::array());
    EXPECT_EQ(plain["inks"], json::array());
    EXPECT_EQ(fDoc.Info()["swatches"], json::array());

    const json gold = fDoc.Item(Place("3"));
    EXPECT_EQ(gold["fonts"], json({"Courier", "Times-Roman"}));
    EXPECT_EQ(gold["inks"], json({"Gold"}));
    EXPECT_EQ(fDoc.Info()["swatches"],
              json::parse(R"([{"name": "Gold", "space": "cmyk", "values": [0, 0.2, 1, 0.1], "spot": true}])"));
}

TEST_F(PlacePages, ScriptsReadAndWriteThePageNumberAndTheCrop)
{
    const std::string printed = fDoc.Run({"batch"}, "get app Pgnb\nget app pPWc\nset app Pgnb 3\nset app pPWc CrSl\n"
                                                    "get app Pgnb\nget app pPWc\nplace book.pwd\n");
    // The ID is the last thing printed and has no newline after it, so it is whatever follows the
    // last one.
    const std::string id = printed.substr(printed.rfind('\n') + 1);
    EXPECT_EQ(printed, "1\n\"CrpC\"\n3\n\"CrSl\"\n" + id);
    // The values set on the application before the place have passed to the new item.
    EXPECT_EQ(fDoc.Run({"get", id, "Pgnb"}) + fDoc.Run({"get", id, "pPWc"}), "3\"CrSl\"");

    fDoc.Run({"batch"}, "render -o before.png\nset " + id + " Pgnb 1\nrender -o after.png\n");
    EXPECT_TRUE(IsNear(Picture::FromPNG(Path("after.png")).At(2, 2), kRed));
    EXPECT_TRUE(fDoc.Refuses({"set", id, "Pgnb", "0"}, 1, "page number"));
    EXPECT_TRUE(fDoc.Refuses({"set", id, "pPWc", "Oops"}, 1, "page crop"));
}

TEST_F(PlacePages, AnItemIsRenamedOnlyWhenItAgrees)
{
    Write("x.mml", "<math><mi>x</mi></math>");
    const std::string page = Place("3"), math = fDoc.Run({"math", "x.mml"}), box = fDoc.Run({"place", "one.eps"});
    EXPECT_EQ(fDoc.Run({"get", page, "name"}), "\"book.pwd:3\"");
    EXPECT_TRUE(fDoc.Refuses({"set", page, "pnam", "Cover"}, 1, "The item cannot be renamed."));

    // The undo takes back the last renaming alone, so the formula keeps its new name and the
    // picture returns to its file name.
    fDoc.Run({"batch"}, "set " + math + " name Sum\nset " + box + " name Logo\nundo\n");
    EXPECT_EQ(fDoc.Run({"get", math, "name"}) + fDoc.Run({"get", box, "name"}), "\"Sum\"\"one.eps\"");
}

} // namespace
