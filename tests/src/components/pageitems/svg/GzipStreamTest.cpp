/*
 * Checks gzip streams in both directions against the gzip program: what the streams write, gzip
 * must read, and the reverse. Further tests feed them damaged bytes, a base that fills up and
 * deflate data without a header. The fixture supplies one long text and readers over bytes in
 * memory.
 */
#include "components/pageitems/svg/gzip/ISVGUtils.h"
#include "components/pageitems/svg/gzip/IZipStreamData.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/HostTest.h"
#include "tests/support/Programs.h"

#include <random>

using namespace std::string_literals;

namespace {

/// Text that stays many blocks long when it is compressed.
std::string Noise(size_t size)
{
    // Default seeding gives the same text in every run. Twenty letters carry about 4.3 bits each,
    // so 50,000 of them stay near 27,000 bytes when compressed.
    std::minstd_rand random;
    std::string text;
    while (text.size() < size)
        text += char('a' + random() % 20);
    return text;
}

std::string Gzip(const std::string& text)
{
    // The n leaves out name and time, which keeps the header at ten bytes; tests below cut there.
    return OutputOf({"gzip", "-cn"}, text);
}

// Counts from 1, the last byte, up to the size, the first.
std::string WithByteFlipped(std::string bytes, size_t fromEnd)
{
    bytes[bytes.size() - fromEnd] ^= 0x55;
    return bytes;
}

// Takes bytes until the room is used up, then reports a shorter count, as a full disk does. What
// is stored never exceeds the room, so the difference is never negative.
struct FullDisk : MemoryXferBytes {
    explicit FullDisk(int64_t size) : room(size) {}
    int64_t Write(const void* buffer, int64_t count) override
    {
        return MemoryXferBytes::Write(buffer, std::min<int64_t>(count, room - GetBytes().size()));
    }

    int64_t room;
};

class GzipStream : public HostTest {
protected:
    InterfacePtr<IXoStream> Reader(std::string bytes)
    {
        // Null when the bytes do not start as gzip data, which the tests of refusal rely on.
        return fUtils->CreateGzipStream(StreamUtil::CreateMemoryStreamRead(std::move(bytes)), kGzipRead);
    }

    const InterfacePtr<ISVGUtils> fUtils = UtilsBoss::QueryUtils<ISVGUtils>();
    const std::string fText = Noise(50'000);
};

TEST_F(GzipStream, WritesWhatGzipReads)
{
    const PWFile file(fFolder.Path("text.gz"));
    const InterfacePtr<IXoStream> stream = fUtils->CreateGzipFileStream(file, kGzipRead | kGzipWrite);
    EXPECT_TRUE(stream->Write(fText));
    stream->Flush();
    // Read back while the writer is still open: Flush must have pushed out every letter written so
    // far.
    EXPECT_EQ(Reader(ReadFile(file.GetPath()))->ReadBytes(), fText);
    EXPECT_TRUE(stream->Write("end"));
    stream->Close();

    EXPECT_EQ(stream->GetStreamState(), kStreamStateClosed);
    EXPECT_EQ(RunProgram({"gzip", "-t", file.GetPath()}).status, 0);
    EXPECT_EQ(OutputOf({"gzip", "-dc", file.GetPath()}), fText + "end");
    EXPECT_THAT(ReadFile(file.GetPath()), testing::StartsWith("\x1F\x8B\x08\0\0\0\0\0\0\x0B"s));
    EXPECT_EQ(fUtils->CreateGzipFileStream(file, kGzipRead)->ReadBytes(), fText + "end");
}

TEST_F(GzipStream, ReadsMembersWithAnyHeaderAndStopsAtOtherBytes)
{
    const std::string named = OutputOf({"gzip", "-c", fFolder.Write("named.txt", fText)});
    // The flags 0x1E announce all four optional fields: three extra bytes after their length, a
    // name, a comment and a two-byte header checksum. Gzip's own ten-byte header is cut off, so
    // its data and trailer follow.
    const std::string everyField = "\x1F\x8B\x08\x1E......\x03\0a\0bname\0comment\0CC"s + Gzip("two").substr(10);
    // The empty member in the middle must not end the reading.
    const InterfacePtr<IXoStream> stream = Reader(named + Gzip("") + everyField + "trailing bytes");

    EXPECT_EQ(stream->Seek(0, kSeekFromEnd), 0);
    EXPECT_EQ(stream->ReadBytes(), fText + "two");
    EXPECT_EQ(stream->GetStreamState(), kStreamStateEOF);
}

TEST_F(GzipStream, FailsOnDamageAndRefusesOtherData)
{
    const std::string good = Gzip(fText);
    // In turn: the last byte of the length, the first byte of the checksum, a byte of compressed
    // data, a cut in the data, a trailer one byte short, and a second member that breaks off in
    // its header.
    for (const std::string& damaged :
         {WithByteFlipped(good, 1), WithByteFlipped(good, 8), WithByteFlipped(good, good.size() - 11),
          good.substr(0, 5000), good.substr(0, good.size() - 1), good + good.substr(0, 5)}) {
        const InterfacePtr<IXoStream> stream = Reader(damaged);
        stream->ReadBytes();
        EXPECT_TRUE(stream->HasFailed()) << damaged.size();
    }
    for (const std::string& start : {"PK\x08\0"s, "\x1F\x8B\x09\0"s, "\x1F\x8B\x08\x20"s})
        EXPECT_FALSE(Reader(start + good.substr(4)));
    // A header of ten bytes and a trailer of eight make 18 the least that can be gzip data.
    EXPECT_FALSE(fUtils->IsGzipStream(StreamUtil::CreateMemoryStreamRead(good.substr(0, 17))));
    EXPECT_TRUE(fUtils->IsGzipStream(StreamUtil::CreateMemoryStreamRead(good.substr(0, 18))));
}

TEST_F(GzipStream, FailsWhenTheBaseTakesTooLittle)
{
    const auto failsWith = [&](const std::string& text, int64_t room) {
        FullDisk disk(room);
        const auto stream = fUtils->CreateGzipStream(StreamUtil::CreateMemoryStreamWrite(&disk), kGzipWrite);
        stream->Write(text);
        // Close comes before the question, since the trailer can be written only when the text is
        // complete.
        stream->Close();
        return stream->HasFailed();
    };
    EXPECT_TRUE(failsWith(Noise(200'000), 2000));
    // Empty text takes 20 bytes: 10 of header, 2 of deflate data, 8 of trailer. Room for 11 breaks
    // off in the data, 19 in the trailer.
    EXPECT_TRUE(failsWith("", 11));
    EXPECT_TRUE(failsWith("", 19));
    EXPECT_FALSE(failsWith("", 20));
}

TEST_F(GzipStream, WithoutTheHeaderHandlesBareDeflateData)
{
    const auto openBare = [](ClassID boss, IXoStream* base) {
        // The settings and the stream are interfaces of one object, and both settings are made
        // before Open.
        const auto data = CreateObject<IZipStreamData>(boss);
        data->SetStream(base);
        data->SetUseGzipHeader(false);
        const InterfacePtr<IXoStream> stream(data);
        EXPECT_TRUE(stream->Open());
        return stream;
    };
    MemoryXferBytes store;
    const InterfacePtr<IXoStream> base = StreamUtil::CreateMemoryStreamWrite(&store);
    const InterfacePtr<IXoStream> writer = openBare(kWriteZipStreamBoss, base);
    writer->Write(fText);
    writer->Close();
    const std::string bare(store.GetBytes()), framed = Gzip(fText);

    EXPECT_EQ(base->GetStreamState(), kStreamStateClosed);
    // Checksum and length depend on the text alone, so the header and trailer of gzip's own output
    // fit around the bare data.
    EXPECT_EQ(OutputOf({"gzip", "-d"}, framed.substr(0, 10) + bare + framed.substr(framed.size() - 8)), fText);
    EXPECT_EQ(openBare(kReadZipStreamBoss, StreamUtil::CreateMemoryStreamRead(bare))->ReadBytes(), fText);
}

} // namespace
