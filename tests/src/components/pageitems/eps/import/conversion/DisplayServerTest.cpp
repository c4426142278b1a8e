/*
 * Feeds hand-built records, groups and comments to the display server and checks the page items it
 * creates, either through their interfaces or by comparing a rendering with Ghostscript's. Send
 * keeps the order a record needs: begin, path points, end. The remaining tests open short byte
 * strings with the EPS image reader, whose header is a signature followed by 32-bit fields for row
 * bytes, width, height, bits per sample and samples per pixel.
 */
#include "components/pageitems/eps/import/conversion/EPSServer_Display.h"
#include "components/pageitems/eps/model/IOPIInfo.h"
#include "components/pageitems/eps/text/IEPSTextItemData.h"
#include "host/document/Document.h"
#include "host/postscript/RunFont.h"
#include "host/postscript/ServerStreams.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/images/IImageReadFormat.h"
#include "sdk/placing/Flavors.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/HostTest.h"
#include "tests/support/Pagewell.h"
#include "tests/support/RawBytes.h"
#include "tests/support/RunningBinder.h"
#include "tests/support/SampleEPS.h"
#include "tests/support/SampleTIFF.h"

using testing::ElementsAre;

namespace {

/// Hands the server records that the interpreter never makes.
class DisplayServer : public HostTest {
protected:
    VRNDisplayRecord Record(VRNRecordKind kind, uint32_t flags) const
    {
        const VRNPaint black{.color = &fGray, .components = fBlack};
        return {.flags = uint32_t(kind) | flags, .bounds = {0, 0, 100, 100}, .fill = black, .stroke = black};
    }

    // The first corner, recognized by its address, starts the path and the others extend it; text
    // records pass none. A failed ASSERT leaves Send but not the test that called it.
    void Send(const VRNDisplayRecord& record, const std::vector<VRNPoint>& corners = {})
    {
        ASSERT_EQ(fServer.BeginRecord(record), kVRNSuccess);
        for (const VRNPoint& corner : corners)
            &corner == &corners.front() ? fServer.MoveTo(corner) : fServer.LineTo(corner);
        ASSERT_EQ(fServer.EndRecord(record), kVRNSuccess);
    }

    // The page must have a child already, since back() on an empty list is undefined.
    UIDRef Last() const { return fPage.Sibling(GetChildren(fPage).UIDs().back()); }

    Picture Render()
    {
        fServer.End();
        const Pagewell command;
        fDocument->SaveAs(PWFile(command.DocumentPath()));
        return command.Render();
    }

    const RunningBinder fBinder;
    const VRNColorDescription fGray;
    const float fBlack[1] = {0};
    const std::unique_ptr<Document> fDocument = Document::New({.width = 100, .height = 100});
    const UIDRef fPage = fDocument->GetPage(1);
    // Declared after the document and page it draws on, so it is built after them and destroyed
    // before them. The matrix turns PostScript's upward y into the page's downward y: height 30
    // lands at 100 - 30 = 70.
    EPSServer_Display fServer{fPage, {1, 0, 0, -1, 0, 100}, 72, {.readOPILinks = true}};
};

TEST_F(DisplayServer, TurnedTextClipsWhatFollowsWithoutMovingIt)
{
    VRNDisplayRecord clip = Record(VRNRecordKind::kText, VRNDisplayRecord::kClipOrMask);
    clip.text = {.fontName = "Helvetica-Bold", .matrix = {0, 1, -1, 0}, .origin = {80, 5}, .size = 60, .bytes = "HE"};
    fServer.BeginGroup();
    Send(clip);
    Send(Record(VRNRecordKind::kPath, VRNDisplayRecord::kFill), {{0, 0}, {100, 0}, {100, 70}, {0, 70}});
    fServer.EndGroup();
    Send(Record(VRNRecordKind::kPath, VRNDisplayRecord::kFill), {{0, 0}, {20, 0}, {20, 20}, {0, 20}});

    // The same drawing in PostScript. The quarter turn and the size of 60 combine to [0 60 -60 0 0
    // 0], and gsave and grestore stand for the group, so the last square must not be clipped.
    const std::string source = MakeEPS(R"(gsave /Helvetica-Bold [0 60 -60 0 0 0] selectfont 80 5 moveto
        (HE) true charpath clip 0 0 100 70 rectfill grestore 0 0 20 20 rectfill)");
    EXPECT_TRUE(LooksLike(Render(), DrawEPSWithGhostscript(source)));
}

TEST_F(DisplayServer, StrayGroupEndsLongDashListsAndUnknownKindsDoNoHarm)
{
    EXPECT_EQ(fServer.EndGroup(), kVRNSuccess);
    Send(Record(VRNRecordKind::kPath, VRNDisplayRecord::kClipOrMask), {{0, 0}, {50, 0}, {50, 50}});
    // The clip above was sent outside a group, so this end has no beginning either.
    EXPECT_EQ(fServer.EndGroup(), kVRNSuccess);
    VRNDisplayRecord dashed = Record(VRNRecordKind::kPath, VRNDisplayRecord::kStroke);
    dashed.strokeStyle.dashCount = 1000;
    Send(dashed, {{0, 0}, {9, 9}});
    fServer.End();
    EXPECT_EQ(GetData<IGraphicStyle>(GetChildren(Last()).GetRef(0)).dashes.size(), 11u);

    EXPECT_EQ(fServer.BeginRecord({.flags = 5}), kVRNBadParam);
    // With a cancel pending, the same record that was accepted above must be turned down.
    ErrorUtils::XoSetGlobalErrorCode(kCancel);
    EXPECT_EQ(fServer.BeginRecord(dashed), kVRNCancelled);
    TakeErrorMessage();
}

TEST_F(DisplayServer, TextIsTranslatedWholeAndFontValuesSaturate)
{
    struct VerticalFont : qdf_BaseClass<IvrnFont> {
        std::string GetName() const override { return "Mincho"; }
        Kind GetKind() const override { return Kind::kVerticalComposite; }
        size_t GetDesignVector(std::span<float> values) const override
        {
            // 0.25 is kept as 1 << 30, which is 0.25 times 2 to the power of 32. The other two are
            // out of range and stop at the limits of int32_t, and the fourth value, not supplied
            // here, reads 0.
            values[0] = 0.25F, values[1] = 700, values[2] = -700;
            return 3;
        }
        NEXContainerHandle GetEngineFont() const override { return face.get(); }
        Ref<Font> face = Font::Find("Courier");
    } font;
    struct MacRoman : qdf_BaseClass<IvrnEncoding> {
        std::string GetCMapName() const override { return {}; }
        NEXContainerHandle GetEngineEncoding() const override { return table.get(); }
        Ref<FontEncoding> table = FontEncoding::Predefined(kGYMacRomanEncoding);
    } encoding;
    // Byte 0x8A is U+00E4 in Mac Roman. All 400 must arrive, so a long run may not be cut short.
    const std::string bytes(400, '\x8A');
    VRNDisplayRecord run = Record(VRNRecordKind::kText, VRNDisplayRecord::kFill);
    run.text = {.font = &font, .encoding = &encoding, .size = 10, .bytes = bytes};
    Send(run);

    const EPSTextRecord& text = *InterfacePtr<IEPSTextItemData>(Last())->GetData();
    EXPECT_EQ(text.text.GetWideString(), WideString(400, u'\u00E4'));
    EXPECT_THAT(std::span(text.fontValues).first(4), ElementsAre(1 << 30, INT32_MAX, INT32_MIN, 0));
    EXPECT_EQ(text.fontKindFlag + text.verticalFlag, 2);
}

TEST_F(DisplayServer, AnOPIImageWithoutPixelsBecomesAPlaceholderOnThePage)
{
    for (const std::string line :
         {"%!PS-Kelvo-3.0", "%%EndComments", "%%BeginOPI: 2.0", "%%ImageFileName: photo.tif",
          "%%ImageDimensions: 40 30", "%%BeginIncludedImage", "%%EndIncludedImage", "%%EndOPI"})
        fServer.Comment(MakeVRN<MemoryServerStream>(line + "\n").get());
    ASSERT_EQ(GetChildren(fPage).Length(), 1);
    EXPECT_EQ(InterfacePtr<IOPIInfo>(Last())->GetImageFileName(), "photo.tif");
    // The stated size of 40 by 30 starts at PostScript's origin, and the flip puts it between 100
    // - 30 and 100 on the page.
    EXPECT_EQ(InterfacePtr<IGeometry>(Last())->GetBoundingBox(InnerToPasteboardMatrix(Last())),
              (XoRect{0, 70, 40, 100}));
}

class ImageReadFormat : public HostTest {
protected:
    // The fixture holds the stream so that it is still there for the reads after Open.
    bool Open(const std::string& bytes) { return fFormat->Open(fStream = StreamUtil::CreateMemoryStreamRead(bytes)); }

    InterfacePtr<IXoStream> fStream;
    const InterfacePtr<IImageReadFormat> fFormat = CreateObject<IImageReadFormat>(kEPSImageReadFormatBoss);
    const InterfacePtr<IImageAttributes> fAttributes = CreateObject<IImageAttributes>(kImageAttributesBoss);
};

TEST_F(ImageReadFormat, ReadsPartsOfRowsInEitherByteOrder)
{
    // The fields 2, 4, 2, 4 and 1 with their bytes reversed: rows of 2 bytes, 4 pixels wide, 2
    // high, 4 bits, one sample.
    const std::string swapped = Raw(2 << 24, 4 << 24, 2 << 24, 4 << 24, 1 << 24);
    ASSERT_TRUE(Open("EPSImaV2" + swapped + Raw(6, 0) + "\x12\x34\x56\x78"));
    ASSERT_TRUE(fFormat->GetImageAttributes(fAttributes));
    EXPECT_EQ(fAttributes->GetLayout(), (RasterLayout{4, 2, 4, 1, ImageColorKind::kGray, {}, false, true, {}}));
    uint8_t pixels[2] = {};
    // The rows hold the nibbles 1 2 3 4 and 5 6 7 8. Two pixels from column 1 begin in mid-byte
    // and must be shifted together into 0x23 and 0x67.
    EXPECT_TRUE(fFormat->ReadRows({pixels, 0, 1, 2, 2, 1}));
    EXPECT_THAT(pixels, ElementsAre(0x23, 0x67));
}

TEST_F(ImageReadFormat, TellsTheHostItsNameAndItsFlavor)
{
    const InterfacePtr<IImageReadFormatInfo> info(fFormat);
    XoString name;
    info->GetName(name);
    EXPECT_EQ(name, "EPS Image");
    EXPECT_TRUE(info->HandlesFlavor(kLXCBExternalFlavor));
    EXPECT_FALSE(info->HandlesFlavor(kMetafileExternalFlavor));
}

TEST_F(ImageReadFormat, TheHostFindsItAmongItsOwnFromTheStreamsPosition)
{
    const auto formats = CreateObject<IImageFormatManager>(kImageFormatManagerBoss);
    // Gives the class of the format found, or an empty ClassID for none. The search must leave the
    // stream at its start position, because Open reads on from there.
    const auto classAt = [&](const std::string& bytes, int64_t start) {
        const InterfacePtr<IXoStream> stream = StreamUtil::CreateMemoryStreamRead(bytes);
        stream->Seek(start);
        const InterfacePtr<IImageReadFormat> format = formats->QueryReadFormat(stream);
        EXPECT_EQ(stream->Tell(), start);
        EXPECT_EQ(format && format->Open(stream), format != nullptr);
        return format ? GetClass(format) : ClassID();
    };
    const std::string image = "EPSImage" + Raw(2, 2, 2, 8, 1) + "abcd";
    EXPECT_EQ(classAt(image, 0), kEPSImageReadFormatBoss);
    EXPECT_EQ(classAt("junk" + image, 4), kEPSImageReadFormatBoss);
    EXPECT_EQ(classAt("junk" + image, 0), ClassID());
    EXPECT_EQ(classAt("EPSIma", 0), ClassID());
    EXPECT_EQ(classAt(image + SampleTIFF().Bytes(), std::ssize(image)), kTIFFReadFormatBoss);
}

TEST_F(ImageReadFormat, RefusesWhatIsShortInconsistentOrOutOfRange)
{
    // In turn: a wrong signature, a missing field, rows too short for their pixels, two negatives
    // whose product still fits 2 bytes a row, and a depth of 7 bits.
    for (const std::string& header :
         {"EPSImagX" + Raw(2, 2, 2, 8, 1), "EPSImage" + Raw(2, 2, 2, 8), "EPSImage" + Raw(1, 2, 2, 8, 1),
          "EPSImage" + Raw(2, -2, 2, 8, -1), "EPSImage" + Raw(2, 2, 2, 7, 1)})
        EXPECT_FALSE(Open(header));
    // Two pixels of two samples do fill 4 bytes, so the header opens, but two samples per pixel
    // give no usable attributes.
    ASSERT_TRUE(Open("EPSImage" + Raw(4, 2, 1, 8, 2)));
    EXPECT_FALSE(fFormat->GetImageAttributes(fAttributes));

    // The second row has one of its two bytes, which must not stop the first from being read.
    ASSERT_TRUE(Open("EPSImage" + Raw(2, 2, 2, 8, 1) + "abc"));
    uint8_t pixels[8];
    EXPECT_TRUE(fFormat->ReadRows({pixels, 0, 0, 2, 1, 2}));
    // In turn: the incomplete row, a row before the first, two pixels from column 1 of a row of
    // two, and one destination byte for two pixels.
    for (const ImageRowRequest& request : {ImageRowRequest{pixels, 1, 0, 2, 1, 2},
                                           {pixels, -1, 0, 2, 1, 2},
                                           {pixels, 0, 1, 2, 1, 2},
                                           {pixels, 0, 0, 2, 1, 1}})
        EXPECT_FALSE(fFormat->ReadRows(request));
}

} // namespace
