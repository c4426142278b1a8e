// The image-editor EPS reader: its comments, resources, clipping path, profile and pixels, composite or in plates, and
// JPEG data through the stand-in's decoder.
// The first piece is the EPS; a further piece is a plate file, its path on its first line.
#include "fuzz/FuzzBytes.h"
#include "rxe/RastronixEPSReaderImpl.h"
#include "rxe/glue/RXEJPEGFilter.h"

#include <map>
#include <vector>

namespace {

using namespace RXE;

/// The bytes of pixels that one input may read, so that a large image that is well made does not time out.
constexpr size_t kMostBytesRead = 16 << 20;

class MemoryFileReader final : public RXEFileReader {
public:
    MemoryFileReader(std::string name, std::string_view bytes) : fName(std::move(name)), fBytes(bytes) {}

    size_t Read(std::span<uint8_t> buffer) override
    {
        if (!fOpen || fPosition >= fBytes.size())
            return 0;
        const size_t count = fBytes.copy(reinterpret_cast<char*>(buffer.data()), buffer.size(), fPosition);
        fPosition += count;
        return count;
    }
    void Seek(uint64_t position) override { fPosition = position; }
    uint64_t Tell() override { return fPosition; }
    void Close() override { fOpen = false; }
    bool Reopen() override { return fOpen = true; }
    bool IsOpen() const override { return fOpen; }
    std::string GetName() const override { return fName; }

private:
    std::string fName;
    std::string_view fBytes;
    uint64_t fPosition = 0;
    bool fOpen = true;
};

class MemoryFiles final : public RXEFileReaderFactory {
public:
    Ref<RXEFileReader> Create(const std::string& path) override
    {
        const auto file = files.find(path);
        return file == files.end() ? Ref<RXEFileReader>() : MakeRef<MemoryFileReader>(path, file->second);
    }

    std::map<std::string, std::string_view> files;
};

struct PathCounter final : RXEPathCallback {
    bool MoveTo(float, float) override { return ++count; }
    bool LineTo(float, float) override { return ++count; }
    bool CurveTo(float, float, float, float, float, float) override { return ++count; }
    bool ClosePath() override { return ++count; }

    size_t count = 0;
};

void ReadSome(RastronixEPSReader& reader, uint8_t choice)
{
    const ImageSize size = reader.GetSize();
    const size_t channels = std::max<size_t>(4, reader.GetInkCount());
    const size_t rowBytes = size_t{size.columns} * channels;
    if (rowBytes == 0 || rowBytes > kMostBytesRead)
        return;
    const uint32_t rows = static_cast<uint32_t>(std::min<size_t>(size.rows, kMostBytesRead / rowBytes));
    std::vector<uint8_t> pixels(rowBytes * rows);
    const PixelBuffer buffer{pixels.data(), static_cast<ptrdiff_t>(rowBytes)};
    if (reader.IsPlateMode() && choice & 1) {
        for (uint32_t ink = 0; ink < reader.GetInkCount() + 1; ++ink)
            reader.ReadPlate(ink, {0, 0, size.columns, rows}, buffer, choice & 2);
    } else {
        reader.ReadPixels({0, 0, size.columns, rows}, buffer);
    }
    // A part of the image, and again from the top after the files have been let go.
    reader.ReadPixels({size.columns / 3, rows / 2, size.columns - size.columns / 3, rows - rows / 2}, buffer);
    reader.ClosePlates();
    reader.ReadPixels({0, 0, size.columns, std::min(rows, 2u)}, buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const uint8_t choice = in.Byte();
    const std::string_view main = in.Piece();
    const auto files = MakeRef<MemoryFiles>();
    while (!in.Rest().empty()) {
        const std::string_view file = in.Piece();
        const size_t lineEnd = std::min(file.find('\n'), file.size());
        files->files[std::string(file.substr(0, lineEnd))] = file.substr(std::min(lineEnd + 1, file.size()));
    }
    const auto reader = MakeRef<RastronixEPSReaderImpl>(choice & 0x80);
    if (choice & 0x40)
        reader->SetFilterFactory(MakeRef<RXEJPEGFilterFactory>());
    if (reader->Open(MakeRef<MemoryFileReader>("image.eps", main), files) != kRXENoError)
        return 0;
    for (uint32_t ink = 0; ink <= reader->GetInkCount(); ++ink) {
        reader->GetInkName(ink);
        reader->GetInkCMYK(ink);
        reader->GetPlateFileName(ink);
        reader->GetPlateLocation(ink);
    }
    reader->GetICCProfile();
    PathCounter path;
    reader->GetClipPath(path);
    reader->CheckFiles();
    ReadSome(*reader, choice);
    return 0;
}
