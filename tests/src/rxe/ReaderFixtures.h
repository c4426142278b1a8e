/*
 * Gives reader tests one scratch folder and one reader, with helpers that write bytes or a built
 * file, open it and return pixels as strings that can be compared. A file has to be opened before
 * pixels are read.
 */
#pragma once

#include "rxe/RastronixEPSReaderImpl.h"
#include "rxe/StdioFileReader.h"
#include "tests/support/RastronixFile.h"

#include <gtest/gtest.h>

namespace RXE {

/// The text with the first `from` replaced; throws when there is none.
inline std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    return text.replace(text.find(from), from.size(), to);
}

/// What one call of a filter answers as delivered.
inline std::string Decoded(RXEFilter& filter, size_t count)
{
    std::vector<uint8_t> bytes;
    GrowableBufferDataSink sink(bytes);
    // The text is cut to the count the filter reports, so bytes written before a failure that
    // reports 0 do not show.
    const size_t delivered = filter.Decode(sink, count);
    return std::string(AsText(bytes).substr(0, delivered));
}

class ReaderTest : public testing::Test {
protected:
    Ref<RXEFileReader> FileOf(std::string_view bytes)
    {
        // The name is fixed, so a later call replaces the earlier file.
        return MakeRef<StdioFileReader>(fFolder.Write("image.eps", bytes));
    }

    RXEResult OpenPath(const std::string& path) { return fReader->Open(MakeRef<StdioFileReader>(path), {}); }
    RXEResult OpenBytes(std::string_view bytes) { return fReader->Open(FileOf(bytes), {}); }
    RXEResult Open(const RastronixFile& file) { return OpenPath(file.Write(fFolder)); }

    std::optional<std::string> Read(const PixelArea& area, int channels)
    {
        std::vector<uint8_t> pixels(size_t{area.width} * area.height * channels);
        // Rows lie without gaps. A refused read becomes nullopt, which equals no string.
        if (!fReader->ReadPixels(area, {pixels.data(), ptrdiff_t{area.width} * channels}))
            return std::nullopt;
        return std::string(AsText(pixels));
    }

    std::optional<std::string> ReadAll(int channels)
    {
        return Read({0, 0, fReader->GetSize().columns, fReader->GetSize().rows}, channels);
    }

    ScratchFolder fFolder;
    Ref<RastronixEPSReader> fReader = MakeRef<RastronixEPSReaderImpl>(true);
};

} // namespace RXE
