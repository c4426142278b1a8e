/*
 * Parses EPS files made in memory with different servers and checks what comes out; drawings are
 * compared with Ghostscript's picture of the same text. In the drawing tests Open comes first: it
 * leaves the file in fStream and returns the info whose bounds size the Sheet. Draw then passes
 * stream, info and a server on the sheet's port to ParseEPSStream, and the pixels are read from
 * the sheet. Other tests cover preflight counts, paint conversion, image sources, comment
 * extraction and fonts.
 */
#include "components/pageitems/eps/import/EPSParse.h"

#include "components/pageitems/eps/import/ConvertVRNPaint.h"
#include "components/pageitems/eps/import/EPSServer_Display_DL.h"
#include "components/pageitems/eps/import/EPSServer_Preflight.h"
#include "components/pageitems/eps/import/ICommentExtractor.h"
#include "host/graphics/RasterPort.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "host/postscript/ServerStreams.h"
#include "sdk/fonts/IFontManager.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/HostTest.h"
#include "tests/support/Picture.h"
#include "tests/support/RunningBinder.h"
#include "tests/support/SampleEPS.h"

using testing::ElementsAre;

namespace {

/// A white RGB raster of one graphic's bounds, in PostScript's coordinates.
class Sheet {
public:
    explicit Sheet(const VRNBox& box, float scale = 2)
        : fImage(Image::Allocate({.space = ColorSpace::RGB(),
                                  .bounds = {0, 0, int((box.x1 - box.x0) * scale), int((box.y1 - box.y0) * scale)}})),
          fPort(MakeRef<RasterPort>(fImage))
    {
        fPort->Erase();
        // PostScript's y axis points up and the raster's points down, so y is negated and the
        // box's upper left corner moves to 0, 0. For the box 10 10 170 90 at scale 2, the point
        // (10, 90) lands on (0, 0) and (170, 10) on (320, 160).
        fPort->Concat({scale, 0, 0, -scale, -box.x0 * scale, box.y1 * scale});
    }

    RasterPort& GetPort() const { return *fPort; }

    Picture GetPicture() const
    {
        Picture picture{fImage->Width(), fImage->Height()};
        picture.rgb.resize(fImage->Format().RowBytes() * picture.height);
        fImage->ReadRows(0, picture.height, picture.rgb.data(), fImage->Format().RowBytes());
        return picture;
    }

private:
    // Declared before fPort, whose initializer uses it; members are initialized in the order of
    // declaration. The port draws into this image, so GetPicture sees whatever a server has drawn
    // so far.
    Ref<Image> fImage;
    Ref<RasterPort> fPort;
};

class EPSParse : public HostTest {
protected:
    EPSStreamInfo Open(std::string eps)
    {
        // The stream has to outlive this call, since the info holds only what was found in it and
        // the parse reads the file itself again.
        fStream = StreamUtil::CreateMemoryStreamRead(std::move(eps));
        EPSStreamInfo info;
        EXPECT_EQ(GetEPSStreamInfo(fStream, info), kVRNSuccess);
        return info;
    }

    // Expects Open to have filled fStream. Returns the status of the parse unchecked, because some
    // tests want it to fail.
    VRNStatus Draw(const EPSStreamInfo& info, const Sheet& sheet, bool offersDisplay2 = true)
    {
        const auto server = MakeVRN<EPSServer_Display_DL>(CTDXPort(&sheet.GetPort()), nullptr, offersDisplay2);
        EXPECT_EQ(server->AttachCommentServer(nullptr, {}), kVRNSuccess);
        const VRNStatus status = ParseEPSStream(info, *server, fStream, {.showProgress = true});
        // The server is gone when this method returns, so its answer is kept for the test.
        fDrewNothing = server->IsEmpty();
        return status;
    }

    RunningBinder fBinder;
    InterfacePtr<IXoStream> fStream;
    bool fDrewNothing = false;
};

class SampleParse : public EPSParse, public testing::WithParamInterface<SampleEPS> {};

TEST_P(SampleParse, DrawsWhatGhostscriptDraws)
{
    const std::string eps = GetParam().make();
    // 144 dpi is twice PostScript's 72 units per inch and matches the default scale of Sheet.
    // Tests that use a scale of 1 leave the resolution out.
    const Picture expected = DrawEPSWithGhostscript(eps, 144);
    const EPSStreamInfo info = Open(eps);
    for (const bool offersDisplay2 : {true, false}) {
        const Sheet sheet(info.bounds);
        ASSERT_EQ(Draw(info, sheet, offersDisplay2), kVRNSuccess);
        EXPECT_FALSE(fDrewNothing);
        EXPECT_TRUE(LooksLike(sheet.GetPicture(), expected));
        // Each graphics state that the parse saved on the port must have been restored, or the
        // host's next drawing would inherit the clip and matrix of the file.
        EXPECT_EQ(sheet.GetPort().SaveDepth(), 0U);
    }
}

// The printed form of each sample becomes part of its test's name, so it has to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Producers, SampleParse, testing::ValuesIn(SampleDrawings()),
                         testing::PrintToStringParamName());

TEST_F(EPSParse, TransferFunctionsChangeColorsAndImages)
{
    // The inverted transfer turns gray 0.2 into 0.8 for the lower left square, and restore must
    // bring back 0.2 for the upper right one. Then red is inverted and blue halved, so the image's
    // first pixel, pure red, comes out black.
    const std::string eps = MakeEPS(R"(0 50 50 50 rectfill
save {1 exch sub} settransfer 0.2 setgray 0 0 50 50 rectfill restore 0.2 setgray 50 50 50 50 rectfill
{1 exch sub} {} {0.5 mul} {} setcolortransfer 50 0 translate 50 50 scale
2 1 8 [2 0 0 1 0 0] <ff0000 2080ff> false 3 colorimage)");
    const EPSStreamInfo info = Open(eps);
    const Sheet sheet(info.bounds, 1);
    ASSERT_EQ(Draw(info, sheet), kVRNSuccess);
    EXPECT_TRUE(LooksLike(sheet.GetPicture(), DrawEPSWithGhostscript(eps)));
}

TEST_F(EPSParse, ImagesGoToTheHostPortWhenThereIsOne)
{
    const EPSStreamInfo info = Open(MakeEPS("0 0 50 50 rectfill 50 50 translate 50 50 scale 1 1 8 matrix <00> image"));
    const Sheet engineSheet(info.bounds, 1), hostSheet(info.bounds, 1);
    const auto client = NewGraphicsPort(hostSheet.GetPort(), DrawPreset::kHighQuality);
    const auto server = MakeVRN<EPSServer_Display_DL>(CTDXPort(&engineSheet.GetPort()), client);
    ASSERT_EQ(server->AttachCommentServer(nullptr, {.readOPILinks = true}), kVRNSuccess);
    ASSERT_EQ(ParseEPSStream(info, *server, fStream, {}), kVRNSuccess);
    // The sheet counts y from the top, so (25, 75) lies in the rectangle at the lower left and
    // (75, 25) in the image at the upper right. The path goes to the engine's port and the image
    // only to the host's.
    EXPECT_EQ(engineSheet.GetPicture().At(25, 75), kBlackPixel);
    EXPECT_EQ(engineSheet.GetPicture().At(75, 25), kWhitePixel);
    EXPECT_EQ(hostSheet.GetPicture().At(75, 25), kBlackPixel);

    // Without an engine port or a host port there is nothing to draw on, and attaching already
    // fails.
    EXPECT_EQ(MakeVRN<EPSServer_Display_DL>(CTDXPort())->AttachCommentServer(nullptr, {}), kVRNCannotParse);
}

TEST_F(EPSParse, AFileWhoseCommentsAreRefusedStillDraws)
{
    // "%!" without "PS" is enough for drawing but not for the comment scanner. Its refusal must
    // not end the parse, because the comments are only extra information.
    const EPSStreamInfo info = Open("%!\n%%BoundingBox: 0 0 100 100\n%%EndComments\n0 0 50 50 rectfill\n");
    const Sheet sheet(info.bounds, 1);
    const auto client = NewGraphicsPort(sheet.GetPort(), DrawPreset::kHighQuality);
    const auto server = MakeVRN<EPSServer_Display_DL>(CTDXPort(&sheet.GetPort()), client);
    ASSERT_EQ(server->AttachCommentServer(nullptr, {.readOPILinks = true}), kVRNSuccess);
    EXPECT_EQ(ParseEPSStream(info, *server, fStream, {}), kVRNSuccess);
    EXPECT_EQ(sheet.GetPicture().At(25, 75), kBlackPixel);
}

TEST_F(EPSParse, AFileWithoutBoxOrDrawingHasAUnitBoxAndStaysEmpty)
{
    const EPSStreamInfo info = Open(MakeEPS("", "0 0 0 0"));
    // An empty box would give a raster without pixels, so it is replaced by one unit each way.
    EXPECT_EQ(info.bounds, (VRNBox{0, 0, 1, 1}));
    EXPECT_EQ(Draw(info, Sheet(info.bounds)), kVRNSuccess);
    EXPECT_TRUE(fDrewNothing);
}

TEST_F(EPSParse, NothingParsedIsNoSuccess)
{
    EPSStreamInfo info = Open(MakeEPS("0 0 9 9 rectfill"));
    const Sheet sheet(info.bounds);
    // The file itself is drawable, so only the NAN bound can cause the failure.
    info.bounds.x1 = NAN;
    EXPECT_EQ(Draw(info, sheet), kVRNCannotParse);

    // The new info keeps the format alone and claims DCS, while the stream no longer holds
    // PostScript. A parse that finds nothing to run must say so and not report success.
    info = {.format = info.format, .psFlags = kVRNFlagDCS};
    fStream = StreamUtil::CreateMemoryStreamRead("no longer PostScript");
    EXPECT_EQ(Draw(info, sheet), kVRNCannotParse);
}

TEST_F(EPSParse, ACancelOrAGlobalErrorStopsTheDrawing)
{
    const EPSStreamInfo info = Open(MakeEPS("0 0 moveto 200 0 lineto 0 200 lineto clip 0 0 100 100 rectfill"));
    const Sheet sheet(info.bounds);
    ErrorUtils::XoSetGlobalErrorCode(kFailure);
    EXPECT_EQ(Draw(info, sheet), kVRNCancelled);
    // Takes the error away before the second drawing, so that the user's cancel is the only thing
    // left to stop it.
    TakeErrorMessage();
    UserInterface::SetCancelled(true);
    EXPECT_EQ(Draw(info, sheet), kVRNCancelled);
    // At scale 2 this pixel is the point (25, 25), inside both the clip and the rectangle, so it
    // would be black if the fill had run.
    EXPECT_EQ(sheet.GetPicture().At(50, 150), kWhitePixel);
    // The file sets a clip before it paints; stopping halfway still has to restore what was saved
    // on the port.
    EXPECT_EQ(sheet.GetPort().SaveDepth(), 0U);
}

TEST_F(EPSParse, ThePreflightCountsWhatWouldBecomeItems)
{
    Open(MakeEPS(R"(5 5 moveto 90 5 lineto 50 90 lineto clip 10 10 30 30 rectfill 20 20 30 30 rectstroke
/Courier 9 selectfont 30 30 moveto (one) show 30 50 moveto (two) show
gsave 50 50 scale 1 1 8 [1 0 0 1 0 0] <80> image grestore
<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 9 9] /XStep 9 /YStep 9 /PaintProc { pop 0 0 4 4 rectfill } >>
matrix makepattern setpattern 20 20 40 40 rectfill)"));
    const auto server = MakeVRN<EPSServer_Preflight>();
    // The same server is used twice: its counts must start again with each parse instead of adding
    // up, and the stream must be back at 0 for whoever reads it next.
    for (int parse = 0; parse < 2; ++parse) {
        ASSERT_EQ(PreflightEPSStream(*server, fStream), kVRNSuccess);
        const auto counts = server->GetCounts();
        // The three paths are rectfill, rectstroke and the rectfill with the pattern. The clip
        // does not count, nor does the rectangle inside the pattern's cell. The pattern is the one
        // colour that is not native. The extra parentheses keep the commas in the braces from
        // splitting the macro's argument.
        EXPECT_THAT((std::array{counts.paintedPaths, counts.textRuns, counts.images, counts.nonNativeColors}),
                    ElementsAre(3, 2, 1, 1));
        EXPECT_EQ(fStream->Tell(), 0);
    }
    EXPECT_EQ(server->BeginRecord({.flags = 5}), kVRNBadParam);
}

/// Fills each record's bounds with its converted paint.
struct Repainter : qdf_BaseClass<IvrnServer_Display> {
    explicit Repainter(Port& target) : port(target) {}

    VRNStatus BeginRecord(const VRNDisplayRecord& record) override
    {
        if (!record.HasFill())
            return kVRNSuccess;
        const CTDXPaint paint = ConvertVRNPaint(record.fill);
        // Reports a paint that cannot be converted, so the parse does not pass over a cell that
        // was left white.
        if (!paint)
            return kVRNBadParam;
        port.SetPaint(FromHandle<Paint>(paint.Get()));
        // Fills the bounds and ignores the path, so a drawing matches only if its shapes are
        // upright rectangles, as the cells below are.
        port.AddRectangle({record.bounds.x0, record.bounds.y0, record.bounds.x1, record.bounds.y1});
        port.Fill();
        return kVRNSuccess;
    }

    Port& port;
};

TEST_F(EPSParse, ConvertedPaintsLookLikeTheOriginals)
{
    // The box holds four by two cells of 40 units, and each cell's procedure runs with the origin
    // at its corner. In shade, the five items on the stack are the shading, the mark,
    // /PatternType, 2 and /Shading; the roll lifts the shading to the top as the value of
    // /Shading. The DeviceN function leaves both inks on the stack and adds 0.5, so 0.2 0.9
    // becomes the RGB colour 0.2 0.9 0.5.
    const std::string eps = MakeEPS(R"(/cell { gsave translate exec 0 0 40 40 rectfill grestore } def
/shade { << /PatternType 2 /Shading 5 -1 roll >> matrix makepattern setpattern } def
/gold [/Separation (Gold) /DeviceRGB {1 exch sub 1 exch 0}] def
/ramp << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> def
{ 0 1 0.5 0 setcmykcolor } 10 10 cell
{ gold setcolorspace 0.7 setcolor } 50 10 cell
{ [/DeviceN [(A) (B)] /DeviceRGB {0.5}] setcolorspace 0.2 0.9 setcolor } 90 10 cell
{ << /ShadingType 2 /ColorSpace gold /Coords [10 0 30 0] /Extend [true false] /Background [0.3]
     /Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >> shade } 130 10 cell
{ << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [15 20 3 20 20 18] /Function ramp >> shade } 10 50 cell
{ << /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [40 0 0 20 0 0] /Domain [0 1 0 2]
     /Function << /FunctionType 4 /Domain [0 1 0 2] /Range [0 1 0 1 0 1] /Function {2 div 0.5} >> >> shade } 50 50 cell
{ << /ShadingType 4 /ColorSpace /DeviceRGB /DataSource [0 0 0 1 0 0  0 40 0 0 1 0  0 20 40 0 0 1] >> shade } 90 50 cell
{ << /ShadingType 4 /ColorSpace /DeviceRGB /Function ramp /DataSource [0 0 0 0  0 40 0 1  0 0 40 1] >> shade } 130 50 cell)",
                                    "10 10 170 90");
    const EPSStreamInfo info = Open(eps);
    const Sheet sheet(info.bounds);
    ASSERT_EQ(ParseEPSStream(info, *MakeVRN<Repainter>(sheet.GetPort()), fStream, {}), kVRNSuccess);
    EXPECT_TRUE(LooksLike(sheet.GetPicture(), DrawEPSWithGhostscript(eps, 144), 0.02));

    // A tiling pattern has no matching paint and falls back to a plain colour, 0 0 0 1. A lattice
    // mesh gives no paint at all, which callers have to check for, as Repainter does.
    const VRNColorDescription pattern{.kind = VRNColorKind::kTilingPattern};
    EXPECT_THAT(FromHandle<Paint>(ConvertVRNPaint({.color = &pattern}).Get())->As<Color>()->values,
                ElementsAre(0, 0, 0, 1));
    const VRNColorDescription gray, shaded{.kind = VRNColorKind::kShading, .base = &gray};
    const VRNShading lattice{.type = VRNShadingType::kLatticeMesh};
    EXPECT_FALSE(ConvertVRNPaint({.color = &shaded, .shading = &lattice}));
}

TEST_F(EPSParse, AnImageSourceReadsAnyAreaInsideItsImage)
{
    const auto stream = MakeVRN<MemoryServerStream>("\x12\x34\x56\x78\x9A\xBC");
    VRNStreamImageSource source(*stream, {.width = 4, .height = 4, .rowBytes = 2, .bitsPerPixel = 4});
    const auto read = [&](TDXIntRect area, size_t rowBytes) {
        std::vector<uint8_t> pixels(rowBytes * area.Height());
        // GetPixels returns true on failure, and the lambda turns that into an empty vector. Areas
        // are left, top, right, bottom, with the last two exclusive.
        return source.GetPixels(pixels.data(), area, rowBytes) ? std::vector<uint8_t>() : pixels;
    };
    EXPECT_THAT(read({0, 2, 4, 3}, 2), ElementsAre(0x9A, 0xBC));
    // Two pixels share a byte, so an area that starts at an odd column has to be shifted: columns
    // 1 and 2 of 12 34 give 23. This read also goes back to row 0 after row 2 was read.
    EXPECT_THAT(read({1, 0, 3, 2}, 1), ElementsAre(0x23, 0x67));
    EXPECT_THAT(read({0, 2, 4, 4}, 2), ElementsAre()) << "the stream ends early";
    // The row has one byte of pixels and two to spare, which stay zero. The next area reaches
    // column 5 of an image 4 wide and is refused.
    EXPECT_THAT(read({2, 1, 4, 2}, 3), ElementsAre(0x78, 0, 0));
    EXPECT_THAT(read({2, 0, 5, 1}, 2), ElementsAre());

    VRNStreamImageSource rowless(*stream, {.width = 0, .height = 1, .rowBytes = 0, .bitsPerPixel = 8});
    EXPECT_TRUE(rowless.GetPixels(nullptr, {0, 0, 0, 1}, 1));
}

TEST_F(EPSParse, TheExtractorHandsOnEachCommentOrSetsAnError)
{
    const auto extractor = CreateObject<ICommentExtractor>(kCommentExtractorBoss);
    std::string comments;
    extractor->SetCallback([&](IvrnServer_Stream* comment) { comments += ReadWholeStream(*comment).value(); });
    // Line ends come out as \n whatever the file uses. The line "code" is no comment, and the one
    // in the preview lies outside the PostScript section, so neither is handed on.
    extractor->ExtractFromFile(PWFile(fFolder.Write("-%a.eps", WithDOSHeader("%!PS\rcode\r%%One\r", "\n%%Preview"))));
    // The length of 9 covers "%!" and "%%Two" with their line breaks and leaves out "%%Beyond". A
    // length of 0 yields no comment and no error, even for text that is refused at its full length
    // of 5.
    extractor->ExtractFromStream(StreamUtil::CreateMemoryStreamRead("%!\n%%Two\n%%Beyond"), 9);
    extractor->ExtractFromStream(StreamUtil::CreateMemoryStreamRead("prose"), 0);
    EXPECT_EQ(comments, "%!PS\n%%One\n%!\n%%Two\n");
    EXPECT_FALSE(ErrorUtils::HasError());

    extractor->ExtractFromFile(PWFile(fFolder.Path("missing.eps")));
    EXPECT_EQ(TakeErrorMessage(), "EPS Import: File not found");
    extractor->ExtractFromStream(StreamUtil::CreateMemoryStreamRead("prose"), 5);
    EXPECT_EQ(TakeErrorMessage(), "EPS Import: Invalid File");
}

TEST_F(EPSParse, TheFontManagerMeasuresInstalledFontsOnly)
{
    const auto fonts = QuerySession<IFontManager>();
    EXPECT_FALSE(fonts->HasFont("NoSuchFont-Bold"));
    EXPECT_TRUE(fonts->HasFont(fonts->GetDefaultFontName()));
    const auto font = fonts->FindFont("Courier");
    EXPECT_EQ(font->GetStatus(), IXoFont::Status::kInstalled);
    const auto instance =
        fonts->NewFontInstance(*font, {10, 0, 0, -10, 0, 0}, IFontManager::WritingDirection::kHorizontal);
    // Each Courier glyph is 0.6 em wide, which makes 6 at the size of 10 set by the matrix.
    EXPECT_NEAR(instance->GetAdvance(instance->GetGlyphIDs(u"A").at(0)), 6, 0.01);
}

} // namespace
