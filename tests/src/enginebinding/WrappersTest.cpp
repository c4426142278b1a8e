/*
 * Checks the wrapper classes through which a client uses the engine: ports, paints, colour spaces,
 * profiles, fonts and PostScript objects. Most drawing tests paint into a Row of four gray pixels,
 * directly or by replaying a display list from NewRecorder, and compare its Samples. Others go
 * from a wrapper to the host object behind it with FromHandle and look there. Failures are
 * expected to appear either as an empty wrapper or as a CNEXError, depending on the call.
 */
#include "enginebinding/CGPLineMgr.h"
#include "enginebinding/CPOSObject.h"
#include "enginebinding/CTDXDisplayList.h"
#include "enginebinding/CTDXGraphic.h"
#include "enginebinding/CTDXPath.h"
#include "enginebinding/CTDXRasterPort.h"
#include "enginebinding/Glyphane.h"
#include "host/graphics/FontSet.h"
#include "host/graphics/MultiplexPort.h"
#include "host/graphics/binder/Binder.h"
#include "host/graphics/binder/GraphicGroup.h"
#include "host/graphics/binder/POSObject.h"
#include "tests/support/RunningBinder.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

class Wrappers : public Test {
    const RunningBinder fBinder;
};

CTDXColorSpace Space(TDXColorFamily family)
{
    return CTDXColorSpace::NewBaseColorSpace(family);
}

CTDXPaint Gray(float level)
{
    return CTDXPaint::NewConstantServer(Space(TDXColorFamily::kGray), std::array{level});
}

// Adds a closed rectangle of height 1 without painting it, so several calls build one path. The
// right side is a curve whose control points coincide with its ends, which draws a straight line.
void AddColumns(const CTDXPort& port, float left, float right)
{
    port.MoveTo(left, 0);
    port.LineTo(right, 0);
    port.CurveTo(right, 0, right, 1, right, 1);
    port.LineTo(left, 1);
    port.ClosePath();
}

void FillColumns(const CTDXPort& port, const CTDXPaint& paint, float left = 0, float right = 4)
{
    AddColumns(port, left, right);
    port.SetColorServer(paint);
    port.Fill();
}

CTDXDisplayListPort NewRecorder()
{
    return CTDXDisplayListPort::NewPort(CNEXPositionableStream::NewPositionableMemoryStream());
}

/// A port over one white row of four gray pixels.
struct Row {
    // The port is made from the buffer, so the buffer has to stay declared before it: members are
    // initialised in that order. Four pixels of 8 bits need exactly its 4 bytes.
    Row()
        : buffer(CNEXSharedBuff::NewBuffer(4)), port(CTDXRasterPort::NewImagePort(CTDXImage::NewImage(
                                                    Space(TDXColorFamily::kGray), {0, 0, 4, 1}, 8, 4, buffer)))
    {
        port.Erase();
    }
    std::vector<int> Samples() const
    {
        port.GetImage();
        return {buffer.GetData().begin(), buffer.GetData().end()};
    }

    CNEXSharedBuff buffer;
    CTDXRasterPort port;
};

// Leaves room for rounding in the conversion of colours: Near(128) accepts 116 to 140.
auto Near(int level)
{
    return AllOf(Ge(level - 12), Le(level + 12));
}

TEST_F(Wrappers, AMultiplexPortDrawsAndRecordsAtOnce)
{
    const Row screen, replay;
    const CTDXDisplayListPort recorder = NewRecorder();
    const auto both = CTDXMultiPlexPort::NullPort();
    both.AppendPort(recorder);
    both.AppendPort(screen.port);
    {
        const AutoTDXGSave saved(both);
        AddColumns(both, 0, 3);
        AddColumns(both, 1, 2);
        // Column 1 lies inside both rectangles, so the even-odd rule leaves it out and the clip
        // keeps columns 0 and 2. A nonzero rule would have kept it, as both run in the same
        // direction.
        both.EOClip();
        both.NewPath();
        FillColumns(both, Gray(0));
    }
    // The clip ended with the scope above. The width of 4 now becomes 1 and starts at 3, so this
    // fill reaches just the last column, which the clip would have kept white.
    both.Translate(3, 0);
    both.Scale(0.25f, 1);
    FillColumns(both, Gray(0.5f));
    EXPECT_THAT(screen.Samples(), ElementsAre(0, 255, 0, Near(128)));

    // Maps x to 4 - x. The recording follows the matrix of the port it is played to, so the
    // samples come back in reverse order.
    replay.port.SetMatrix({-1, 0, 0, 1, 4, 0});
    recorder.GetDisplayList().PlayDisplayList(replay.port);
    EXPECT_THAT(replay.Samples(), ElementsAre(Near(128), 0, 255, 0));

    EXPECT_TRUE(CTDXDisplayListPort(recorder.Get()));
    EXPECT_FALSE(CTDXDisplayListPort(screen.port.Get()));
    EXPECT_FALSE(CTDXFlatteningPort(screen.port.Get()));
}

TEST_F(Wrappers, ACancelledPlayShowsOnTheTarget)
{
    struct Cancelling : NEXClientProgress {
        // Answering true cancels the play at the first report.
        bool Update(float, const char*, uint64_t) override { return true; }
    };
    const Row row;
    const CTDXDisplayListPort recorder = NewRecorder();
    FillColumns(recorder, Gray(0));
    recorder.PlayDisplayList(row.port, CNEXProgress(std::make_unique<Cancelling>()));
    EXPECT_TRUE(row.port.HasError());
    recorder.PlayDisplayList(row.port, CNEXProgress::NewNullProgress());
    // A later play that completes leaves no trace of the earlier cancellation.
    EXPECT_FALSE(row.port.HasError());
}

TEST_F(Wrappers, APipelineStripsOverprint)
{
    struct Witness : MultiplexPort {
        void PaintShape(const Shape&, const Brush& brush) override
        {
            // Notes the setting of each shape that arrives and draws nothing.
            overprints.push_back(brush.compositing.overprint);
        }
        std::vector<bool> overprints;
    };
    const CTDXDisplayListPort recorder = NewRecorder();
    // Set on the host's port before the fill, so that the shape is recorded with overprint on.
    FromHandle<Port>(recorder.Get())->SetOverprint(true);
    FillColumns(recorder, Gray(0));

    const auto pipeline = CGPLineMgr::NewMgr();
    pipeline.AppendSegment(CGPLineMgr::CreateStripOverprintSegment());
    const auto witness = MakeRef<Witness>();
    const CTDXPort port(witness.get());
    // The direct play is the control: it shows that the recording does carry overprint, so the
    // false of the second play is the pipeline's doing.
    recorder.PlayDisplayList(port);
    recorder.PlayDisplayList(pipeline.InstallInTDXPort(port));
    EXPECT_THAT(witness->overprints, ElementsAre(true, false));
}

TEST_F(Wrappers, AGroupDrawsItsMembersUnderItsMatrix)
{
    const CTDXDisplayListPort recorder = NewRecorder();
    FillColumns(recorder, Gray(0), 0, 1);
    const CTDXGraphic drawing(recorder.GetDisplayList().Get());
    // The member paints column 0, and the shift by 2 brings it to column 2.
    const auto group = CTDXGraphicGroup::NewGraphicGroup(TDXMatrix::Translation(2, 0));
    group.AddGraphic(drawing, 0);
    EXPECT_EQ(drawing.GetType(), TDXGraphicType::kDrawing);
    EXPECT_EQ(group.GetType(), TDXGraphicType::kGroup);

    const Row row;
    // Compared again after the play, which must not leave changed options behind on the port.
    const uint32_t options = row.port.PortOptions(TDXOptionsAction::kGet);
    PlayGraphic(group.Get(), *FromHandle<Port>(row.port.Get()));
    EXPECT_THAT(row.Samples(), ElementsAre(255, 255, 0, 255));
    EXPECT_EQ(row.port.PortOptions(TDXOptionsAction::kGet), options);
}

TEST_F(Wrappers, ShadingsAndImagesPaint)
{
    const auto functions = CTDXFunctionList::NewFunctionList();
    functions.AddFunction(CTDXFunction(Function::Linear({0}, {1}).get()));
    const CTDXColorSpace gray = Space(TDXColorFamily::kGray);
    // Holds plain handles, so the colour space and the function list have to live as long as the
    // record is used.
    const TDXShadingRecord ramp{.colorSpace = gray.Get(), .functionList = functions.Get()};

    // One triangle that covers the row, and whose parameter runs from 0 to 1 along it.
    const auto vertices = CNEXPositionableStream::NewPositionableMemoryStream();
    // Three vertices of 4 bytes: flag, x, y and parameter. With the decode ranges below, 255
    // becomes 4 in x, 400 in y and 1 in the parameter, which gives (0, 0), (4, 0) and (0, 400).
    // The great height keeps the slanted side close to x = 4 within the row.
    vertices.Write(std::array<uint8_t, 12>{0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 255, 0});
    const std::array decode{0.f, 4.f, 0.f, 400.f, 0.f, 1.f};
    const auto mesh = CTDXDataSource::NewStreamMeshDataSource(vertices, {8, 8, 8, decode});

    std::array<uint8_t, 4> pixels{32, 96, 160, 224};
    const auto image = CTDXImage::NewImageFromRecord({{0, 0, 4, 1}, pixels.data(), 4, TDXColorFamily::kGray, 8});

    // All three brighten from left to right. The radial one has its centre at -100 and radii of
    // 100 to 104, so its circles cross the row from x = 0 to x = 4 almost as straight lines.
    for (const CTDXPaint& paint : {CTDXPaint::NewAxialShadingServer(ramp, {.start = {0, 0}, .end = {4, 0}}),
                                   CTDXPaint::NewRadialShadingServer(ramp, {{-100, 0}, 100, {-100, 0}, 104}),
                                   CTDXPaint::NewImageServer(image, {})}) {
        const Row row;
        FillColumns(row.port, paint);
        const std::vector<int> samples = row.Samples();
        EXPECT_TRUE(std::is_sorted(samples.begin(), samples.end()) && samples[3] - samples[0] > 150)
            << PrintToString(samples);
    }
    const Row row;
    FillColumns(row.port, CTDXPaint::NewMeshShadingServer(ramp, 4, mesh, true));
    // The parameter is x / 4, so the first three pixel centres give about 32, 96 and 159. The last
    // pixel is cut by the slanted side and is left open.
    EXPECT_THAT(row.Samples(), ElementsAre(Lt(64), Lt(128), Gt(100), _));
    EXPECT_FALSE(CTDXPaint::NewFunctionShadingServer({}, {})) << "no colour space";

    const CTDXImage smaller = image.Resample(2, 1).Convert(Space(TDXColorFamily::kRGB));
    EXPECT_EQ(smaller.GetBounds(), (TDXIntRect{0, 0, 2, 1}));
    EXPECT_EQ(smaller.GetBitsPerPixel(), 24);
}

TEST_F(Wrappers, InksMakeAColorSpaceAndStayWithAPort)
{
    const CTDXColorSpace cmyk = Space(TDXColorFamily::kCMYK);
    const auto inks = CTDXColorSpaceList::NewColorSpaceList(cmyk);
    inks.AddColorSpace(CTDXColorSpace::NewSeparationColorSpace("Gold", cmyk, {0, 0.2f, 1, 0}));
    // Four components of CMYK and one for Gold.
    EXPECT_EQ(CTDXColorSpace::NewNChannelColorSpace(inks).NumComponents(), 5);
    EXPECT_EQ(inks.GetNthColorSpace(1).GetBaseFamily(), TDXColorFamily::kCMYK);

    // Neither an alternate space nor a tint transform is given, yet the space has a transform with
    // one input for each of the two names.
    const auto unknown = CTDXColorSpace::NewDeviceNColorSpace(std::array{"A", "B"}, {}, {});
    EXPECT_EQ(unknown.GetTintTransform().GetDimIn(), 2);
    EXPECT_THAT(unknown.GetTintTransform().GetPCFunctionData(), Not(IsEmpty()));
    const Row row;
    FillColumns(row.port, CTDXPaint::NewConstantServer(unknown, std::array{0.25f, 0.5f}));
    EXPECT_THAT(row.Samples(), Each(Near(64)));

    const CNEXStringAtom& key = TDX_CCO_keys::Instance().TDXCCOInkList;
    const auto saved = CRWQDictionary::NewDictionary(row.port.GetColorConvertOptions());
    // A copy: the ink list set here must not show up in the dictionary it came from, which the
    // last line checks.
    const auto changed = CRWQDictionary::NewDictionary(saved);
    changed.SetValue(key, inks);
    row.port.SetColorConvertOptions(CRWQDictionary::NewDictionary(changed));
    EXPECT_EQ(row.port.GetColorConvertOptions().GetValue(key).Get(), inks.Get());
    EXPECT_FALSE(saved.GetValue(key));
}

TEST_F(Wrappers, AProfileSurvivesItsBytes)
{
    const auto lab = COKTProfile::ProfileFromCode(kOKTLabD50Profile);
    EXPECT_THAT(lab.ExtractCSA(), HasSubstr("/CIEBased"));
    const std::string bytes = CTDXColorProfile::NewICCProfileV2(lab).GetData();
    // A view into bytes, which must stay alive while profiles are made from it.
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const auto space =
        CTDXColorSpace::NewCalColorSpace(CTDXColorProfile::NewICCProfileV2(COKTProfile::MakeBufferProfile(data)));
    EXPECT_EQ(space.GetFamily(), TDXColorFamily::kLab);
    EXPECT_EQ(space.GetProfile().GetICCProfile().ProfileID(), lab.ProfileID());
    // An ICC header alone takes 128 bytes, so 20 cannot be a profile, and the wrapper comes back
    // empty.
    EXPECT_FALSE(COKTProfile::MakeBufferProfile(data.first(20)));

    // One missing procedure makes the whole interface unavailable, so even making a profile, which
    // worked above, now gives an empty wrapper.
    const WithheldProcedure withheld("OKTExtractCSA");
    EXPECT_FALSE(EnsureOKTInterface2());
    EXPECT_FALSE(COKTProfile::ProfileFromCode(kOKTLabD50Profile));
}

TEST_F(Wrappers, FontsAreNamedAndTheirTextsTranslated)
{
    const CGYFontDict font(Font::Find("Helvetica").get());
    const CGYFontSet fonts = GlyphaneMain::NewFontSet(false);
    fonts.AddFont(font);
    EXPECT_EQ(FromHandle<FontSet>(fonts.Get())->Find(font.GetName().GetText()).get(), font.Get());
    {
        const WithheldProcedure withheld("GYFontDictGetNameV2");
        EXPECT_TRUE(font.GetName()) << "the older table serves";
    }

    const auto mac = CGYEncoding::NewFromPreDefEncoding(kGYMacRomanEncoding);
    const auto toWindows =
        CGYTranslator::NewTranslator(font, CGYEncoding::NewFromPreDefEncoding(kGYWindowsRomanEncoding));
    // The accented e is 8E in Mac Roman and E9 in the Windows encoding. The translator holds the
    // target, and the source is passed with the text.
    EXPECT_EQ(toWindows.TranslateEncoding(mac, "caf\x8E"), "caf\xE9");
    // The Windows encoding has no such character, so there is no result at all instead of a text
    // with a gap.
    EXPECT_EQ(toWindows.TranslateEncoding(mac, "\xB0"), std::nullopt) << "the sign for infinity";
    EXPECT_EQ(CGYTranslator::NewTranslator(font, mac).TranslateEncoding(toWindows.GetEncoding(), "caf\xE9"), "caf\x8E");
}

TEST_F(Wrappers, PostScriptObjectsNest)
{
    const auto filters = CPOSArray::NewPOSArray();
    filters.Append(CPOSObject::NewPOSString("DCTDecode"));
    filters.Append(CPOSObject::NewPOSNumber(2));
    const auto dict = CPOSDict::NewPOSDict();
    dict.Put("Filter", filters);
    EXPECT_EQ(dict.GetType(), POSType::kDict);
    // Looks at the host's own values, which shows that the array was stored in the dictionary as
    // an object and kept its members in order.
    const auto& stored = std::get<POSObject::Dict>(FromHandle<POSObject>(dict.Get())->value).at("Filter");
    EXPECT_EQ(std::get<std::string>(std::get<POSObject::Array>(stored->value).at(0)->value), "DCTDecode");
    // An empty object is no value for a key.
    EXPECT_THROW(dict.Put("Bounds", {}), CNEXError);
}

TEST_F(Wrappers, MisuseIsAnEngineError)
{
    const CTDXColorSpace gray = Space(TDXColorFamily::kGray);
    EXPECT_THAT([] { CTDXPort().NewPath(); },
                ThrowsMessage<CNEXError>(StrEq("CTDXPort::NewPath(), Received NULL fVTab")));
    EXPECT_EQ(CTDXPath(Path::Rectangle({0, 0, 2, 1}).get()).GetBounds().right, 2);
    // The handle is valid but belongs to a colour space, so it is the kind of object that is
    // refused here.
    EXPECT_THROW(CTDXPath(gray.Get()).GetBounds(), CNEXError);
    // Two rows of 4 bytes need 8, one more than the buffer has.
    EXPECT_THROW(CTDXImage::NewImage(gray, {0, 0, 4, 2}, 8, 4, CNEXSharedBuff::NewBuffer(7)), CNEXError);
    EXPECT_THROW(CTDXColorSpaceList::NewColorSpaceList().GetNthColorSpace(0), CNEXError);
    // An allocation that cannot succeed gives an empty buffer and does not throw, unlike the cases
    // above.
    EXPECT_FALSE(CNEXSharedBuff::NewBuffer(SIZE_MAX));
}

} // namespace
