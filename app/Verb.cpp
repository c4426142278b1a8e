#include "app/Verb.h"

#include "app/CommandRun.h"
#include "host/core/PathKind.h"
#include "sdk/streams/StreamUtil.h"

#include <cstring>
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

/// Writes an 8-bit RGB PNG, its rows unfiltered and lightly compressed: drawings are flat, and the time is the user's.
bool WritePNGFile(FILE* file, int32_t width, int32_t height, const uint8_t* rgb)
{
    constexpr size_t kChunkBytes = 1 << 20;
    const size_t rowBytes = size_t(width) * 3;
    z_stream stream{};
    if (width <= 0 || height <= 0 || deflateInit(&stream, 1) != Z_OK)
        return false;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> owner(&stream, deflateEnd);

    std::string header;
    PutWord(header, uint32_t(width));
    PutWord(header, uint32_t(height));
    constexpr char kDepthAndKind[] = {8, 2, 0, 0, 0};
    header.append(kDepthAndKind, sizeof kDepthAndKind);
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    if (fwrite(kSignature.data(), 1, kSignature.size(), file) != kSignature.size() || !PutChunk(file, "IHDR", header))
        return false;

    std::string compressed(kChunkBytes, '\0');
    // Deflates some input, and writes out each chunk that fills up.
    const auto compress = [&](const uint8_t* data, size_t size, int flush) {
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = uInt(size);
        int status = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
            stream.avail_out = uInt(compressed.size());
            status = deflate(&stream, flush);
            const size_t made = compressed.size() - stream.avail_out;
            if (status == Z_STREAM_ERROR || (made && !PutChunk(file, "IDAT", {compressed.data(), made})))
                return false;
        } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
        return true;
    };
    constexpr uint8_t kNoFilter = 0;
    for (int32_t y = 0; y < height; ++y) {
        if (!compress(&kNoFilter, 1, Z_NO_FLUSH) || !compress(rgb + y * rowBytes, rowBytes, Z_NO_FLUSH))
            return false;
    }
    return compress(nullptr, 0, Z_FINISH) && PutChunk(file, "IEND", {});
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

PWFile VerbContext::AddOutput(const PWFile& target)
{
    if (fRun.fDocument && target == fRun.fDocumentFile)
        throw HostError("The output would replace the document.");
    return fRun.fOutputs.emplace_back(target).GetFile();
}

void VerbContext::WritePNG(const PWFile& target, int32_t width, int32_t height, const uint8_t* rgb)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(AddOutput(target).GetPath().c_str(), "wbe"), fclose);
    if (!file || !WritePNGFile(file.get(), width, height, rgb) || fflush(file.get()) != 0)
        throw HostError("Cannot write " + target.GetPath() + ": " + strerror(errno) + ".");
}
