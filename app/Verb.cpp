#include "app/Verb.h"

#include "app/CommandRun.h"
#include "host/core/FileXferBytes.h"
#include "host/core/PathKind.h"
#include "sdk/streams/StreamUtil.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <zlib.h>

namespace {

void PutWord(std::string& out, uint32_t word)
{
    for (int32_t shift = 24; shift >= 0; shift -= 8)
        out += char(word >> shift);
}

bool PutChunk(FILE* file, const char* type, std::string_view data)
{
    std::string chunk;
    PutWord(chunk, uint32_t(data.size()));
    chunk.append(type, 4).append(data);
    PutWord(chunk, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(&chunk[4]), uInt(chunk.size() - 4))));
    return fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
}

/// One band of rows, deflated on a thread of its own into a piece of the image's one zlib stream. A piece before
/// the last ends on a byte with a block that is not the final one, so that the pieces join as they stand.
struct DeflatedBand {
    const uint8_t* rows = nullptr;
    size_t rowBytes = 0;
    int32_t rowCount = 0;
    bool isLast = false;
    std::string deflated;
    uLong adler = 1;
    bool isDone = false;

    void Deflate()
    {
        z_stream stream{};
        // Raw deflate, with the lightest effort: drawings are flat, and the time is the user's.
        if (deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return;
        const std::unique_ptr<z_stream, int (*)(z_stream*)> owner(&stream, deflateEnd);
        const size_t inputBytes = size_t(rowCount) * (rowBytes + 1);
        deflated.resize(deflateBound(&stream, uLong(inputBytes)) + 16);
        stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
        stream.avail_out = uInt(deflated.size());
        // Unfiltered rows: each is a filter byte of 0 and the row as it is.
        const auto feed = [&](const uint8_t* data, size_t size, int flush) {
            stream.next_in = const_cast<Bytef*>(data);
            stream.avail_in = uInt(size);
            const int status = deflate(&stream, flush);
            return status == Z_OK || status == Z_STREAM_END || (status == Z_BUF_ERROR && size == 0);
        };
        constexpr uint8_t kNoFilter = 0;
        for (int32_t y = 0; y < rowCount; ++y) {
            const uint8_t* row = rows + size_t(y) * rowBytes;
            if (!feed(&kNoFilter, 1, Z_NO_FLUSH) || !feed(row, rowBytes, Z_NO_FLUSH))
                return;
            adler = adler32(adler32(adler, &kNoFilter, 1), row, uInt(rowBytes));
        }
        if (!feed(nullptr, 0, isLast ? Z_FINISH : Z_SYNC_FLUSH) || stream.avail_in != 0 || stream.avail_out == 0)
            return;
        deflated.resize(deflated.size() - stream.avail_out);
        isDone = true;
    }
};

/// Writes an 8-bit RGB PNG. Its rows are deflated in bands on several threads, a round of bands at a time, so that
/// what waits to be written stays a few megabytes.
bool WritePNGFile(FILE* file, int32_t width, int32_t height, const uint8_t* rgb)
{
    if (width <= 0 || height <= 0)
        return false;
    const size_t rowBytes = size_t(width) * 3;
    std::string header;
    PutWord(header, uint32_t(width));
    PutWord(header, uint32_t(height));
    constexpr char kDepthAndKind[] = {8, 2, 0, 0, 0};
    header.append(kDepthAndKind, sizeof kDepthAndKind);
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    // A zlib stream's header for deflate in a 32 KB window, made with the fastest effort.
    constexpr std::string_view kZlibHeader = "\x78\x01";
    if (fwrite(kSignature.data(), 1, kSignature.size(), file) != kSignature.size() || !PutChunk(file, "IHDR", header) ||
        !PutChunk(file, "IDAT", kZlibHeader))
        return false;

    // A band is worth a thread from an eighth of a megabyte on.
    constexpr size_t kLeastBandBytes = size_t(1) << 17, kMostBandBytes = size_t(1) << 21, kMostThreads = 16;
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
    const size_t bandBytes = std::clamp(rowBytes * size_t(height) / threads, kLeastBandBytes, kMostBandBytes);
    const int32_t bandRows = int32_t(std::clamp<size_t>(bandBytes / rowBytes, 1, size_t(height)));
    uLong adler = 1;
    for (int32_t top = 0; top < height;) {
        std::vector<DeflatedBand> bands;
        for (; top < height && bands.size() < threads; top += bandRows) {
            const int32_t rowCount = std::min(bandRows, height - top);
            bands.push_back({.rows = rgb + size_t(top) * rowBytes,
                             .rowBytes = rowBytes,
                             .rowCount = rowCount,
                             .isLast = top + rowCount == height});
        }
        {
            std::vector<std::jthread> workers;
            for (size_t i = 1; i < bands.size(); ++i)
                workers.emplace_back(&DeflatedBand::Deflate, &bands[i]);
            bands.front().Deflate();
        }
        for (const DeflatedBand& band : bands) {
            if (!band.isDone || !PutChunk(file, "IDAT", band.deflated))
                return false;
            adler = adler32_combine(adler, band.adler, z_off_t(size_t(band.rowCount) * (rowBytes + 1)));
        }
    }
    std::string trailer;
    PutWord(trailer, uint32_t(adler));
    return PutChunk(file, "IDAT", trailer) && PutChunk(file, "IEND", {});
}

} // namespace

namespace {

std::map<std::string, const VerbRow*>& Rows()
{
    static std::map<std::string, const VerbRow*> rows;
    return rows;
}

} // namespace

VerbRow::VerbRow(const char* itsName, Kind itsKind, const char* itsSummary, std::unique_ptr<Verb> (*maker)())
    : name(itsName), kind(itsKind), summary(itsSummary), make(maker)
{
    Rows()[name] = this;
}

const std::map<std::string, const VerbRow*>& VerbRow::All()
{
    return Rows();
}

void DeclareOutput(Usage& usage, const std::string& form, const std::string& help, PWFile& output)
{
    usage.Add("-o,--output", form, help + "; '-' is standard output", output, Usage::kRequired);
    usage.Footer("The output is written in full before it takes the place of the file of its name, so that a failure\n"
                 "leaves that file as it was. A link is followed: the file that it leads to is replaced, and the link\n"
                 "stays; a link that leads to no file is refused. Standard output, named '-' or by a name of its own,\n"
                 "standard error by a name of its own, a pipe and a device are written as they stand.");
}

void RefuseOutputThatIsRead(const std::vector<JobFile>& read, const PWFile& output, const std::string& why)
{
    const std::optional<PWFile> input = FindJobFile(read, output);
    if (!input)
        return;
    // A later run would take what is written where a linked file is missing for that file.
    if (!FileUtils::DoesFileExist(*input))
        throw UsageError("the output would take the place of " + input->GetPath() + ", which the document links to");
    throw UsageError("the output would replace " + input->GetPath() + ", " + why);
}

void ItemPlace::Declare(Usage& usage)
{
    usage.Add("--page", "N", "The page that takes the item; 1 by default", page);
    usage.Add("--at", "X,Y", "Its top left, in points from the page's; 0,0 by default", point);
}

Document& VerbContext::GetDocument() const
{
    return *fRun.fDocument;
}

Vq::UIFlags VerbContext::GetUIFlags() const
{
    return fRun.fTerminal.options.quiet ? Vq::kSuppressUI : Vq::kFullUI;
}

void VerbContext::SetSubject(const PWFile& file)
{
    fRun.fSubject = file;
}

InterfacePtr<IXoStream> VerbContext::OpenInput(const PWFile& file)
{
    SetSubject(file);
    InterfacePtr<IXoStream> stream =
        IsFolderOrDevice(file) ? InterfacePtr<IXoStream>() : StreamUtil::CreateFileStreamRead(file);
    if (!stream)
        throw HostError(DescribeUnreadable(file));
    return stream;
}

void VerbContext::PrintLine(const std::string& line)
{
    fRun.fResults += line + '\n';
}

PWFile VerbContext::AddOutput(const PWFile& target, ReplacingFile::Writer writer)
{
    const ReplacingFile& output = fRun.fOutputs.emplace_back(target, writer);
    if (fRun.fDocument && output.GetTarget() == fRun.fDocumentFile) {
        fRun.fOutputs.pop_back();
        throw HostError("The output would replace the document.");
    }
    return output.GetFile();
}

void VerbContext::WritePNG(const PWFile& target, int32_t width, int32_t height, const uint8_t* rgb)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> file(OpenFileToWrite(AddOutput(target)), fclose);
    if (!file || !WritePNGFile(file.get(), width, height, rgb) || fflush(file.get()) != 0)
        throw HostError("Cannot write " + target.GetPath() + ": " + strerror(errno) + ".");
}
