/*
 * Checks client objects that a host application hands to the engine, by calling them back from the
 * engine's side of the binder: streams, a progress, a resource server and an EPS owner. The stream
 * tests build small files on disk or in memory, wrap them and compare what ReadUpTo returns. The
 * artwork tests put an Artwork or a variant of it into an EPS paint, then look at raster pixels or
 * print a one-page job with PrintedFill and examine its text or Ghostscript's output. Shared
 * pointers called witness count the owners left, which tells whether a client object has been
 * deleted.
 */
#include "enginebinding/CNEXProgress.h"
#include "enginebinding/CTDXEPSClient.h"
#include "enginebinding/CTDXRasterPort.h"
#include "enginebinding/EPSFontStream.h"
#include "enginebinding/EPSNEXClientStream.h"
#include "host/graphics/DisplayListPort.h"
#include "host/graphics/binder/Binder.h"
#include "host/graphics/binder/EPSContainer.h"
#include "host/graphics/binder/MemoryEngineStream.h"
#include "host/print/JobProcSets.h"
#include "host/print/PostScriptPort.h"
#include "sdk/engine/NEXProgressWrapper.h"
#include "sdk/engine/XoNEXClientStream.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/Files.h"
#include "tests/support/HostTest.h"
#include "tests/support/Picture.h"
#include "tests/support/Programs.h"
#include "tests/support/RunningBinder.h"

using namespace testing;

namespace {

class Clients : public HostTest {
    // As a fixture member it is built before the test body and destroyed after it, so the handles
    // held by a test's locals are released while the binder still runs.
    const RunningBinder fBinder;
};

// Gives a view, not a copy: the text has to outlive the span. The calls here pass string literals
// or a constant array, which do.
std::span<const uint8_t> BytesOf(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// Reads on the engine's side of the binder.
std::string ReadUpTo(const CNEXSimpleStream& stream, size_t limit = 1000)
{
    // The buffer has the full limit, but only the bytes that one Read reports are returned. At the
    // end of a stream that is the empty string, while a failed read leaves as an exception.
    std::vector<uint8_t> bytes(limit);
    const size_t count = FromHandle<EngineStream>(stream.Get())->Read(bytes);
    return {bytes.begin(), bytes.begin() + count};
}

// Matches a callable that throws a CNEXError with the code kNEXStreamFailed. A CNEXError with
// another code, or no exception at all, fails the expectation.
auto FailsAsAStream()
{
    return Throws<CNEXError>(Truly([](const CNEXError& error) { return error.Is(kNEXStreamFailed); }));
}

// 35 bytes long, so the section that DOSEPS describes by default runs from byte 34 up to, but not
// including, byte 69.
const std::string kPostScript = "%!PS-Kelvo-3.0 EPSF-3.0\n0 0 moveto\n";
// Has to agree with the layout DOSEPS writes: 4 signature bytes, six words of 4 bytes, 2 checksum
// bytes and the 4 bytes of "junk" make 34.
constexpr uint32_t kSectionOffset = 34;

// kNone stores FF FF, which in a DOS EPS header means that there is no checksum to verify. The
// other two store a computed value, which kWrong spoils by one bit.
enum class Checksum { kNone, kRight, kWrong };

// Builds a DOS EPS file: binary header, filler, the PostScript section, then more bytes that do
// not belong to it. Offset and length go into the header as given and do not move the section, so
// a caller can describe one that does not exist.
std::string DOSEPS(Checksum checksum, uint32_t offset = kSectionOffset, uint32_t length = kPostScript.size())
{
    std::string file = "\xC5\xD0\xD3\xC6";
    // The words are stored low byte first, so 34 becomes 22 00 00 00. The four zeros stand for the
    // remaining sections, which the file does not have.
    for (const uint32_t word : {offset, length, 0u, 0u, 0u, 0u})
        file += {char(word), char(word >> 8), char(word >> 16), char(word >> 24)};
    // Starting from 1 instead of 0 flips the lowest bit of the result. For the default header the
    // signature bytes cancel out and 0x22 ^ 0x23 leaves 1, so kRight stores 01 00 and kWrong
    // stores 00 00.
    char sum = checksum == Checksum::kWrong;
    for (const char byte : file)
        sum ^= byte;
    // Added after the loop, because the sum covers just the 28 bytes before it.
    file += checksum == Checksum::kNone ? std::string("\xFF\xFF") : std::string{sum, 0};
    // Both neighbours of the section are recognisable text, so a stream that starts too early or
    // ends too late shows it in the comparison.
    return file + "junk" + kPostScript + "preview";
}

CNEXPositionableStream EPSStream(IXoStream* stream)
{
    return CNEXPositionableStream(std::make_unique<EPSNEXClientStream>(stream));
}

TEST_F(Clients, AnEPSStreamGivesExactlyThePostScript)
{
    // One byte short of the 30-byte header. Such a file is not taken for a DOS EPS but passed
    // through unchanged, as the last case expects.
    const std::string cutHeader = DOSEPS(Checksum::kNone).substr(0, 29);
    const std::pair<std::string, std::string> cases[] = {
        {kPostScript, kPostScript},
        {DOSEPS(Checksum::kNone), kPostScript},
        {DOSEPS(Checksum::kRight), kPostScript},
        {cutHeader, cutHeader},
    };
    // Each file is read in two parts, so that the position is tested in the middle of the section.
    // Positions count from the start of the PostScript: after 5 bytes Mark gives 5, even where the
    // section begins at byte 34 of the file.
    for (const auto& [file, expected] : cases) {
        const auto stream = EPSStream(StreamUtil::CreateFileStreamRead(PWFile(fFolder.Write("a.eps", file))));
        EXPECT_EQ(ReadUpTo(stream, 5), expected.substr(0, 5));
        const uint64_t mark = stream.Mark();
        EXPECT_EQ(mark, 5u);
        EXPECT_EQ(ReadUpTo(stream), expected.substr(5));
        // Reading at the end gives nothing and is no failure. The stream can still be positioned
        // afterwards, as the next steps show.
        EXPECT_EQ(ReadUpTo(stream), "");
        stream.Seek(mark);
        EXPECT_EQ(ReadUpTo(stream), expected.substr(5));
        stream.Rewind();
        EXPECT_EQ(ReadUpTo(stream), expected);
    }
}

TEST_F(Clients, AnUnsoundDOSHeaderMakesTheStreamUnusable)
{
    // Besides the wrong checksum there are three sections that leave the 76-byte file. The last
    // two would pass a check done in 32 bits: 34 + 0xFFFFFFF0 wraps round to 18 and 0xFFFFFFFF + 2
    // to 1, both of which lie inside the file.
    for (const std::string& file :
         {DOSEPS(Checksum::kWrong), DOSEPS(Checksum::kNone, kSectionOffset, 1000),
          DOSEPS(Checksum::kNone, kSectionOffset, 0xFFFFFFF0), DOSEPS(Checksum::kNone, 0xFFFFFFFF, 2)}) {
        const auto host = StreamUtil::CreateMemoryStreamRead(file);
        const auto stream = EPSStream(host);
        EXPECT_THAT([&] { ReadUpTo(stream); }, FailsAsAStream());
        // The failure lasts: going back to the start does not revive the stream.
        EXPECT_THAT([&] { stream.Rewind(); }, FailsAsAStream());
        // Checked while the client stream still exists, so the host's stream was closed because of
        // the failure and not by a destructor.
        EXPECT_EQ(host->GetStreamState(), kStreamStateClosed);
    }
}

TEST_F(Clients, AnEPSStreamRefusesWhatItCannotServe)
{
    const auto host = StreamUtil::CreateMemoryStreamRead(DOSEPS(Checksum::kNone));
    const auto stream = EPSStream(host);
    // The order matters for the last entry: it breaks the host's stream for good, so it must come
    // after the requests that are to be refused while that stream still works.
    const std::function<void()> refused[] = {
        [&] { stream.Seek(-1); },
        [&] { stream.Seek(INT64_MAX); },
        [&] { stream.Seek(0, kNEXSeekFromEnd); },
        [&] { stream.Write(BytesOf("x")); },
        [&] { stream.CreateIndependentlyRewindableStream(); },
        [&] { stream.CreateIndependentlyPositionableStream(); },
        [&] { host->Fail(), ReadUpTo(stream); },
    };
    for (const auto& operation : refused)
        EXPECT_THAT(operation, FailsAsAStream());
}

TEST_F(Clients, IndependentStreamsKeepTheirOwnPositions)
{
    // The two streams that start out empty are filled through their own Write. The third one reads
    // from memory that already holds the text.
    const auto written = [](CNEXPositionableStream stream) { return stream.Write(BytesOf("abcdef")), stream; };
    for (const CNEXPositionableStream& stream :
         {CNEXPositionableStream(std::make_unique<XoNEXClientStream>(StreamUtil::CreateMemoryStreamRead("abcdef"))),
          written(
              CNEXPositionableStream(CreateIndependentlyPositionableNEXStream(std::make_shared<CVirtualXferBytes>()))),
          written(CNEXPositionableStream::NewPositionableMemoryStream())}) {
        // Three back from the end of six bytes is position 3. The step of 1 below leads to 4,
        // which leaves "ef". The other stream meanwhile starts at 0 and goes on from its own
        // position 2, whatever is done to the first.
        stream.Seek(-3, kNEXSeekFromEnd);
        const CNEXRewindableStream other = stream.CreateIndependentlyRewindableStream();
        EXPECT_EQ(ReadUpTo(other, 2), "ab");
        stream.Seek(1, kNEXSeekFromCurrent);
        EXPECT_EQ(ReadUpTo(stream), "ef");
        EXPECT_EQ(ReadUpTo(other), "cdef");
        EXPECT_THAT([&] { stream.Seek(-1); }, FailsAsAStream());
    }
}

TEST_F(Clients, AreDeletedWithTheLastReferenceOrWhenTheFactoryIsMissing)
{
    const auto witness = std::make_shared<std::string>();
    const auto newStream = [&] {
        // The inner lambda holds its own copy of the witness, so the use count stays above 1 for
        // as long as the font stream, which owns the lambda, exists.
        return CNEXSimpleStream(std::make_unique<EPSFontStream>([witness](const uint8_t* bytes, uint32_t length) {
            witness->append(bytes, bytes + length);
            // Returning the length makes the count of bytes the answer: 4 for "font", which is
            // accepted, and 1 for "1", which the stream takes as a failure.
            return length;
        }));
    };
    {
        const CNEXSimpleStream stream = newStream();
        // A stream that can only be written does not turn into a positionable one: the conversion
        // gives an empty handle instead of throwing.
        EXPECT_FALSE(CNEXPositionableStream(stream.Get()));
        stream.Write(BytesOf("font"));
        EXPECT_EQ(*witness, "font");
        EXPECT_THAT([&] { stream.Write(BytesOf("1")); }, FailsAsAStream()) << "only the answer 1 is a failure";
        EXPECT_THAT([&] { ReadUpTo(stream); }, FailsAsAStream());
    }
    EXPECT_EQ(witness.use_count(), 1);
    // Without the factory no engine stream can be made. The handle is then empty, and the count of
    // 1 below shows that the client passed in was deleted all the same.
    const WithheldProcedure withheld("NEXNewClientSimpleStreamProc");
    EXPECT_FALSE(newStream());
    EXPECT_EQ(witness.use_count(), 1);
}

TEST_F(Clients, AProgressOwnsItsBarAndPassesTheCancelOn)
{
    {
        const CNEXProgress progress(
            std::make_unique<NEXProgressWrapper>(std::make_unique<RangeProgressBar>(XoString("Reading"), 0, 100)));
        EXPECT_NE(RangeProgressBar::Current(), nullptr);
        // False means go on. Once the user has cancelled, the next Update answers true, which is
        // how the engine learns of it.
        EXPECT_FALSE(progress.Update(0.5f));
        fUser.SetCancelled(true);
        EXPECT_TRUE(progress.Update(0.6f));
    }
    EXPECT_EQ(RangeProgressBar::Current(), nullptr);
}

/// Answers each question with its own name, so that crossed wires show.
struct NamingServer : TDXPrintPSResInfoClient {
    // Appends as many exclamation marks as the index says, so the text tells which index arrived.
    // Index 1 is refused, so a caller that counts up until the first refusal gets one name for
    // each question.
    static bool Say(int32_t index, TDXResourceName* name, std::string text)
    {
        name->Set(text.append(index, '!'));
        return index != 1;
    }
    bool FontNeeded(int32_t i, TDXResourceName* n) override { return Say(i, n, "FontNeeded"); }
    bool FontSupplied(int32_t i, TDXResourceName* n) override { return Say(i, n, "FontSupplied"); }
    bool ProcNeeded(int32_t i, TDXResourceName* n, float*, uint16_t*) override { return Say(i, n, "ProcNeeded"); }
    bool ProcSupplied(int32_t i, TDXResourceName* n, float*, uint16_t*) override { return Say(i, n, "ProcSupplied"); }
    bool Ink(int32_t i, TDXResourceName* n, float* value) override { return *value = 7, Say(i, n, "Ink"); }
    bool NInk(int32_t i, TDXResourceName* n) override { return Say(i, n, "NInk"); }
    bool RGBColor(int32_t i, TDXResourceName* n, TDXResourceColor*) override { return Say(i, n, "RGB"); }
    bool CMYKCustomColor(int32_t i, TDXResourceName* n, TDXResourceColor*) override { return Say(i, n, "Custom"); }
    bool CMYKProcessColor(int32_t i, TDXResourceName* n, TDXResourceColor*) override { return Say(i, n, "Process"); }
    void ProcessColorsUsed(bool& c, bool& m, bool& y, bool& k) override { c = y = true, m = k = false; }

    // Empty unless Artwork sets it. A server then shares ownership with the artwork, and the use
    // count falls back once the server is deleted.
    std::shared_ptr<int> witness;
};

TEST_F(Clients, ResourceQuestionsReachTheirAnswers)
{
    auto server = std::make_unique<NamingServer>();
    const NamingServer* const client = server.get();
    const CTDXPrintPSResInfoClient info(std::move(server));
    EXPECT_EQ(info.GetClient(), client);

    TDXResourceName name;
    float value = 0;
    // The answer is passed as an argument, so the question has been asked and the name filled in
    // before the body reads it. "0FontSupplied!" thus means refused, at index 1.
    const auto said = [&](int32_t answer) { return std::to_string(answer) + name.GetText(); };
    EXPECT_EQ(said(info.FontNeeded(0, &name)), "1FontNeeded");
    EXPECT_EQ(said(info.FontSupplied(1, &name)), "0FontSupplied!");
    EXPECT_EQ(said(info.ProcNeeded(0, &name, nullptr, nullptr)), "1ProcNeeded");
    EXPECT_EQ(said(info.ProcSupplied(0, &name, nullptr, nullptr)), "1ProcSupplied");
    EXPECT_EQ(said(info.Ink(0, &name, &value)), "1Ink");
    EXPECT_EQ(value, 7);
    EXPECT_EQ(said(info.RGBColor(0, &name, nullptr)), "1RGB");
    EXPECT_EQ(said(info.CMYKCustomColor(0, &name, nullptr)), "1Custom");
    EXPECT_EQ(said(info.CMYKProcessColor(0, &name, nullptr)), "1Process");
    // The 5000 marks do not fit. The name is cut to kCapacity - 1 characters, 4 of which are
    // "NInk", so kCapacity - 5 marks remain.
    EXPECT_EQ(said(info.NInk(5000, &name)), "1NInk" + std::string(TDXResourceName::kCapacity - 5, '!'));

    // The exact opposite of what NamingServer answers, so each of the four flags has to be written
    // for the last comparison to hold.
    std::array plates{false, true, false, true};
    const CTDXPrintPSResInfoClient empty;
    empty.ProcessColorsUsed(plates[0], plates[1], plates[2], plates[3]);
    EXPECT_THAT(plates, ElementsAre(false, true, false, true));
    info.ProcessColorsUsed(plates[0], plates[1], plates[2], plates[3]);
    EXPECT_THAT(plates, ElementsAre(true, false, true, false));
    // Without a client the answer is 8, which differs from both the 0 and the 1 that a client's
    // answer becomes.
    EXPECT_EQ(empty.FontNeeded(0, &name), 8);
    EXPECT_EQ(empty.GetClient(), nullptr);
}

// Answers with values that cannot be mistaken for one another: where a call has both a result and
// an output parameter, the two differ, so a mix-up shows in the tests.
struct Artwork : TDXEPSClient {
    Artwork() : TDXEPSClient(3) {}

    bool PlayArtwork(CTDXPort port) override
    {
        // A gray image of 4 by 1 pixels that is never written to. The fill test finds it painted
        // as 0, which stands out from its white background.
        port.Image(CTDXImage::NewAlloc(CTDXColorSpace::NewBaseColorSpace(TDXColorFamily::kGray), {0, 0, 4, 1}, 8), {});
        return true;
    }
    bool ExamineArtwork(uint32_t* properties) override { return *properties = 9, false; }
    uint32_t GetInjectionType(uint32_t* out) override { return *out = 9, 0x3FFFFFFF; }
    CTDXPrintPSResInfoClient GetEPSResourceServer() override
    {
        auto server = std::make_unique<NamingServer>();
        server->witness = witness;
        return CTDXPrintPSResInfoClient(std::move(server));
    }
    CNEXContainerRef GetOPI() override { return kept; }
    CNEXSimpleStream GetFontPSStream(NEXContainerHandle) override { return kept; }
    void InjectEPSContent(CNEXSimpleStream& stream, void*) override { stream.Write(BytesOf("%!")); }
    bool PlayEPS(CTDXGStatePort&) override { return false; }

    // Handed out both as OPI and as font stream. The artwork keeps its own reference, so a count
    // above 1 after a call would mean that the engine side had held on to one.
    CNEXSimpleStream kept = CNEXPositionableStream::NewPositionableMemoryStream();
    std::shared_ptr<int> witness = std::make_shared<int>();
};

TEST_F(Clients, FillingWithAnEPSPaintPlaysTheArtworkInsideThePath)
{
    // The raster port draws straight into this array, which therefore has to outlive it.
    std::array<uint8_t, 4> pixels{255, 255, 255, 255};
    const auto port = CTDXRasterPort::NewImagePort(
        CTDXImage::NewImageFromRecord({{0, 0, 4, 1}, pixels.data(), 4, TDXColorFamily::kGray, 8}));
    port.MoveTo(1, 0);
    port.LineTo(3, 0);
    port.LineTo(3, 1);
    port.LineTo(1, 1);
    // The paint covers all four pixels, but the path runs from x = 1 to x = 3. The outer pixels
    // stay 255, so the artwork is clipped by the path and not by its own bounds.
    port.SetColorServer(CTDXPaint::NewEPSServer(CTDXEPSClient(std::make_unique<Artwork>()), {0, 0, 4, 1}));
    port.Fill();
    port.GetImage();
    EXPECT_THAT(pixels, ElementsAre(255, 0, 0, 255));
}

// Reports success without drawing, for the tests that care about the resources listed in the job
// and not about the picture. With the inherited answer, playing would end in an exception.
struct PrintedArtwork : Artwork {
    bool PlayEPS(CTDXGStatePort&) override { return true; }
};

/// A one-page job of 8 by 4 points, all of it filled with the client's paint over `bounds`, y downwards, as many times
/// as there are clients.
template <class... Clients>
std::string PrintedFill(const ScratchFolder& folder, const TDXIntRect& bounds, std::unique_ptr<Clients>... clients)
{
    const std::string path = folder.Path("job.ps");
    JobState job{PostScriptWriter(PWFile(path))};
    job.out.Line("%!PS\n<< /PageSize [8 4] >> setpagedevice");
    // Comes before the next line, since the name PagewellJob must be known to the interpreter
    // before "begin" can use it.
    WriteJobProcSets(job);
    job.out.Line("PagewellJob begin");
    {
        // The port refers to the job, so it lives in a scope of its own and is gone before the
        // page is ended and the file closed.
        const auto port = MakeRef<PostScriptPort>(job);
        // Maps y to 4 - y: the top edge y = 0 lands at 4 in PostScript's upward coordinates.
        port->SetMatrix({1, 0, 0, -1, 0, 4});
        const CTDXPort printer(port.get());
        const auto fill = [&](std::unique_ptr<TDXEPSClient> client) {
            printer.MoveTo(0, 0);
            printer.LineTo(8, 0);
            printer.LineTo(8, 4);
            printer.LineTo(0, 4);
            printer.SetColorServer(CTDXPaint::NewEPSServer(CTDXEPSClient(std::move(client)), bounds));
            printer.Fill();
        };
        (fill(std::move(clients)), ...);
    }
    job.out.Line("end showpage");
    // The resources are known once all fills are done, which is why these comments stand at the
    // end of the job.
    job.resources.WriteComments(job.out);
    job.out.Close();
    return path;
}

TEST_F(Clients, PrintingAnEPSPaintListsWhatItsOwnersResourceServerAnswers)
{
    const ScratchFolder folder;
    const std::string written = ReadFile(PrintedFill(folder, {0, 0, 4, 1}, std::make_unique<PrintedArtwork>()));
    // The zeros are the version and revision that the server leaves untouched. Each question
    // yields one name, because NamingServer refuses index 1.
    EXPECT_THAT(written, HasSubstr("%%DocumentNeededResources: font FontNeeded\n%%+ procset ProcNeeded 0 0\n"));
    EXPECT_THAT(written, HasSubstr("%%DocumentSuppliedResources: font FontSupplied\n%%+ procset ProcSupplied 0 0\n"));
    EXPECT_THAT(written, HasSubstr("%%DocumentProcessColors: Cyan Yellow\n"));
    // The names come out in alphabetical order and not in the order of the questions. "Process"
    // would stand between "NInk" and "RGB" and is not there, so process colours are kept out of
    // this list.
    EXPECT_THAT(written, HasSubstr("%%DocumentCustomColors: (Custom)\n%%+ (Ink)\n%%+ (NInk)\n%%+ (RGB)\n"));
    EXPECT_THAT(written, HasSubstr("%%CMYKCustomColor: 0 0 0 0 (Custom)\n"));
}

// The content holds the first end mark the port would choose, and paints past the bounds: only the wrapper's clip
// keeps the left of the page white.
TEST_F(Clients, AnInjectingOwnerWritesItsEPSIntoTheJobInPlaceOfPlayingIt)
{
    struct InjectedArtwork : Artwork {
        // This answer selects injection, whereas the value inherited from Artwork leaves the
        // client to be played.
        uint32_t GetInjectionType(uint32_t*) override { return 0; }
        void InjectEPSContent(CNEXSimpleStream& stream, void*) override
        {
            stream.Write(BytesOf("%!PS-Adobe-3.0 EPSF-3.0\n% End of injected EPS 0.\n0 0 8 2 rectfill showpage\n"));
        }
    };
    const ScratchFolder folder;
    const Picture page = DrawWithGhostscript(PrintedFill(folder, {2, 0, 6, 4}, std::make_unique<InjectedArtwork>()));
    // One pixel for each point, which the coordinates below rely on.
    ASSERT_EQ(page.width, 8);
    // The content paints the lower half of the page over its whole width, and the bounds let x
    // from 2 to 6 through. So 3 and 5 are black in the bottom row, 1 and 7 are clipped away, and
    // (3, 1) lies above the rectangle.
    for (const auto& [x, y, expected] : {std::tuple{1, 3, kWhitePixel},
                                         {3, 3, kBlackPixel},
                                         {5, 3, kBlackPixel},
                                         {7, 3, kWhitePixel},
                                         {3, 1, kWhitePixel}})
        EXPECT_TRUE(IsNear(page.At(x, y), expected)) << x << ", " << y;
}

// Defines a copy of Courier under the name Helvetica. The new dictionary has room for one more
// entry, and FID is removed because definefont supplies its own. The Owner entry lets the test
// recognise this program in the interpreter.
constexpr char kOwnersFont[] = "/Courier findfont dup length 1 add dict copy dup /FID undef\n"
                               "dup /Owner true put /Helvetica exch definefont pop\n";

// Of the fonts needed, one is supplied and one is not installed. The owner has a program for the first font it is asked
// for; the port writes the other itself.
TEST_F(Clients, APrintedEPSPaintGetsItsNeededFontsDownloadedOnceThroughItsOwner)
{
    struct FontServer : NamingServer {
        bool FontNeeded(int32_t index, TDXResourceName* name) override
        {
            const std::array<const char*, 4> fonts{"Helvetica", "Courier", "Times-Roman", "No-Such-Font"};
            // The comma expression sets the name just for a valid index. Index 4 answers false and
            // ends the list.
            return index < int32_t(fonts.size()) && (name->Set(fonts[size_t(index)]), true);
        }
        bool FontSupplied(int32_t index, TDXResourceName* name) override
        {
            return index == 0 && (name->Set("Courier"), true);
        }
    };
    struct FontOwner : PrintedArtwork {
        CTDXPrintPSResInfoClient GetEPSResourceServer() override
        {
            return CTDXPrintPSResInfoClient(std::make_unique<FontServer>());
        }
        CNEXSimpleStream GetFontPSStream(NEXContainerHandle font) override
        {
            EXPECT_NE(FromHandle<Font>(font), nullptr);
            // Counts the requests of both clients together. The first, for Helvetica, gets a
            // program; any later one gets an empty stream.
            if (++*asked > 1)
                return {};
            // The stream is lent, so the owner keeps it.
            program = CNEXPositionableStream::NewPositionableMemoryStream();
            program.Write(BytesOf(kOwnersFont));
            // Writing leaves the position at the end, where there would be nothing to read.
            program.Seek(0);
            return program;
        }
        std::shared_ptr<int> asked = std::make_shared<int>(0);
        CNEXPositionableStream program;
    };
    auto first = std::make_unique<FontOwner>(), second = std::make_unique<FontOwner>();
    // Has to happen before the clients are moved away. The copy kept below still gives the count
    // after the clients have been destroyed.
    second->asked = first->asked;
    const std::shared_ptr<int> asked = first->asked;
    const ScratchFolder folder;
    const std::string path = PrintedFill(folder, {0, 0, 8, 4}, std::move(first), std::move(second));

    // Helvetica and Times-Roman, asked for by the first client. Courier is supplied by the EPS,
    // No-Such-Font cannot be downloaded, and the second client finds both fonts already in the
    // job.
    EXPECT_EQ(*asked, 2);
    // The job holds a font program of 200 kB, which a failure should not show.
    const std::string written = ReadFile(path);
    const std::string downloads = fmt::format("%%BeginResource: font Helvetica\n{}%%EndResource\n"
                                              "%%BeginResource: font Times-Roman\n",
                                              kOwnersFont);
    EXPECT_NE(written.find(downloads), written.npos);
    EXPECT_EQ(written.find("%%BeginResource: font", written.find(downloads) + downloads.size()), written.npos)
        << "Only those two, once each";
    // Downloaded fonts move from the needed to the supplied ones, next to the Courier that the EPS
    // brings itself. Just the font that is not installed stays needed.
    EXPECT_NE(written.find("%%DocumentNeededResources: font No-Such-Font\n%%+ procset ProcNeeded 0 0\n"
                           "%%DocumentSuppliedResources: font Courier\n%%+ font Helvetica\n%%+ font Times-Roman\n"),
              written.npos);
    // Runs the job and then asks the interpreter: Times-Roman was defined by it, and Helvetica has
    // the Owner entry, so it is the owner's program.
    EXPECT_EQ(OutputOf({"gs", "-q", "-dNODISPLAY", "-dBATCH", "-dNOPAUSE", path, "-c",
                        "FontDirectory /Times-Roman known = /Helvetica findfont /Owner known ="}),
              "true\ntrue\n");
}

TEST_F(Clients, AnEPSContainerAsksItsClient)
{
    auto owned = std::make_unique<Artwork>();
    // Stays valid after the move, because the wrapper keeps the artwork alive until the end of the
    // test.
    const Artwork& artwork = *owned;
    const CTDXEPSClient wrapper(std::move(owned));
    const EPSContainer& container = *FromHandle<EPSContainer>(wrapper.Get());

    EXPECT_EQ(container.GetType(), 3u);
    EXPECT_EQ(container.GetInjectionType(), 0x3FFFFFFFu);
    EXPECT_FALSE(container.ExamineArtwork());
    // The count of 1 belongs to the temporary alone. It is released at the end of the statement,
    // and the server goes with it, which the next line checks through the witness.
    EXPECT_EQ(container.GetEPSResourceServer()->GetRefCount(), 1);
    EXPECT_EQ(artwork.witness.use_count(), 1) << "the engine owned the server";
    EXPECT_EQ(container.GetOPI().get(), artwork.kept.Get());
    // Artwork ignores the font, so any engine object will do.
    EXPECT_EQ(container.GetFontPSStream(MakeRef<EngineObject>()).get(), artwork.kept.Get());
    EXPECT_EQ(artwork.kept.Get()->GetRefCount(), 1);

    const auto output = MakeRef<MemoryEngineStream>();
    // Artwork does not use the pointer, but the container insists on one that is not null, as the
    // last call shows.
    container.InjectEPSContent(output, this);
    EXPECT_THAT(output->GetBytes(), ElementsAre('%', '!'));
    EXPECT_THAT([&] { container.InjectEPSContent(output, nullptr); },
                ThrowsMessage<CNEXError>(StrEq("client InjectEPSContent bad params")));

    const auto port = MakeRef<DisplayListPort>();
    wrapper.PlayArtwork(CTDXPort(port.get()));
    EXPECT_FALSE(port->GetDisplayList()->IsEmpty());
    // Artwork's PlayEPS answers false, which reaches the caller as an exception and not as a
    // result.
    EXPECT_THAT([&] { wrapper.PlayEPS(CTDXGStatePort(port.get())); },
                ThrowsMessage<CNEXError>(StrEq("client playEPS failed")));
}

} // namespace
