/*
 * Writes PostScript that draws a rectangle of raster pixels, with the samples inline after the
 * procedures that read them. The buffers come first, then the reading procedures, the definition
 * of `ccimage`, the data header and the rows. Rows gather in a chunk, which goes out as a whole,
 * as it is or as hexadecimal. The header states the size before a row has been read, so its sum
 * and WriteRows must agree on how rows fall into chunks and lines.
 */
#include "opiengine/OpiImageData.h"

#include "opiengine/OpiErrors.h"
#include "sdk/support/ByteReader.h"

#include <cstring>

namespace {

constexpr size_t kChunkSize = 32768;
constexpr size_t kBytesPerHexLine = 64;

constexpr uint64_t OpiHexSize(uint64_t count)
{
    // Two digits a byte and one line end for each line begun: 100 bytes take 200 + 2 = 202
    // characters. No bytes take none, which the header needs when the rows fill their chunks
    // exactly.
    return 2 * count + (count + kBytesPerHexLine - 1) / kBytesPerHexLine;
}

/// Writes the bytes as lines of hexadecimal digits into `text`, which has room for them.
std::string_view OpiHexEncode(ByteSpan bytes, char* text)
{
    static constexpr auto kPairs = [] {
        constexpr std::string_view kDigits = "0123456789ABCDEF";
        std::array<std::array<char, 2>, 256> pairs{};
        for (size_t byte = 0; byte < pairs.size(); ++byte)
            pairs[byte] = {kDigits[byte >> 4], kDigits[byte & 15]};
        return pairs;
    }();
    char* end = text;
    while (!bytes.empty()) {
        // Lines are counted afresh in each call, so the last line of a chunk may be short and
        // still gets its line end.
        const ByteSpan line = bytes.first(std::min(bytes.size(), kBytesPerHexLine));
        for (const uint8_t byte : line) {
            std::memcpy(end, kPairs[byte].data(), 2);
            end += 2;
        }
        *end++ = '\r';
        bytes = bytes.subspan(line.size());
    }
    return {text, end};
}

class ImageDataWriter {
public:
    ImageDataWriter(OpiWriter& out, const OpiRasterSource& source, ChannelSelector selector, const OpiPixelRect& pixels)
        : fOut(out), fSource(source), fSelector(selector), fPixels(pixels), fComponents(ComponentCount(selector)),
          fComponentBytes(source.Info().ChannelBytes(pixels.Columns())), fRowBytes(fComponentBytes * fComponents),
          fRowsPerChunk(kChunkSize / fRowBytes + 1)
    {
    }

    void Write(std::string_view operatorName)
    {
        fOut.Run([&] { return AllocateBuffers(); });
        WriteDataReader();
        if (fComponents == 1)
            WriteGrayProcedure(operatorName);
        else
            WriteColorProcedure();
        WriteDataHeader();
        fOut.Run([&] { return WriteRows(); });
        fOut.Code("\r%%EndData\r");
    }

private:
    bool IsHex() const { return fOut.Options().hexImageData; }
    // Only the columns matter here: rows are read one at a time, so those outside the rectangle
    // are never asked for.
    bool IsCropped() const { return fPixels.Columns() != fSource.Info().width; }
    size_t WholeComponentBytes() const { return fSource.Info().ChannelBytes(fSource.Info().width); }

    OpiCode AllocateBuffers()
    {
        const OpiReaderFileProcs& procs = fOut.Context().fileProcs;
        // The hexadecimal text is sized for a full chunk, and the last chunk can only be smaller.
        // Buffers that the run does not use are asked for with size 0.
        const bool allocated = fChunk.Allocate(procs, fRowsPerChunk * fRowBytes) &&
                               fHexText.Allocate(procs, IsHex() ? OpiHexSize(fChunk.size()) : 0) &&
                               fWholeRow.Allocate(procs, IsCropped() ? WholeComponentBytes() * fComponents : 0);
        return allocated ? kOpiNoError : OpiReportNoMemory(fOut.Context());
    }

    void WriteDataReader()
    {
        // `readdata` takes a string, slips the file beneath it and leaves the part that was
        // filled; `pop` drops the flag that the read operator adds.
        fOut.FormatCode("/readdata {{currentfile exch {} pop}} def\r", IsHex() ? "readhexstring" : "readstring");
        // Each component has its own string, because `colorimage` holds one row of all of them at
        // the same time.
        for (uint32_t component = 1; component <= fComponents; ++component)
            fOut.FormatCode("/picstr{} {} string def\r", component, fComponentBytes);
    }

    /// The operands that come before the data source.
    std::string Geometry() const
    {
        const int32_t bits = fSource.Info().colorType == ImageColorType::kBitmap ? 1 : 8;
        // The negative height puts the first row at the top: 200 by 100 samples of 8 bits give
        // "200 100 8 [200 0 0 -100 0 100]".
        return fmt::format("{0} {1} {2} [{0} 0 0 -{1} 0 {1}]", fPixels.Columns(), fPixels.Rows(), bits);
    }

    void WriteGrayProcedure(std::string_view operatorName)
    {
        fOut.FormatCode("/DataSource {{ picstr1 readdata }} def\r/ccimage {{ {} /DataSource load {}}} def\r",
                        Geometry(), operatorName);
    }

    /// An interpreter without `colorimage` draws the last channel alone, as gray.
    void WriteColorProcedure()
    {
        std::string sources;
        std::string loads;
        std::string reads;
        // For three components `reads` becomes "picstr1 readdata pop picstr2 readdata pop picstr3
        // readdata". All planes must be consumed even if one is drawn, or the next row would start
        // in the wrong place.
        for (uint32_t component = 1; component <= fComponents; ++component) {
            sources += fmt::format("/DataSource{0} {{picstr{0} readdata}} def\r", component);
            loads += fmt::format("/DataSource{} load ", component);
            reads += fmt::format("picstr{} readdata {}", component, component < fComponents ? "pop " : "");
        }
        // Ink values grow darker and gray values lighter, so the gray fallback turns each value
        // over before the transfer function already in force gets it.
        const bool isInk = fSelector == ChannelSelector::kCMYK;
        // The `true` tells `colorimage` that every component has a source of its own, which
        // matches rows stored plane by plane.
        fOut.FormatCode("/colorimage where {{pop true}} {{false}} ifelse\r"
                        "{{{1}/ccimage {{ {0} {2}true {3} colorimage}} def}}\r"
                        "{{{4}/DataSource {{ {5}}} def\r/ccimage {{ {0} /DataSource load image}} def}}\rifelse\r",
                        Geometry(), sources, loads, fComponents,
                        isInk ? "[{1 exch sub} /exec cvx currenttransfer /exec cvx] cvx settransfer\r" : "", reads);
    }

    void WriteDataHeader()
    {
        // The count takes in the call with its line end, and the line end before "%%EndData".
        constexpr uint64_t kAroundData = 9;
        const uint64_t rows = fPixels.Rows();
        if (IsHex()) {
            // Full chunks and the remainder are summed apart, since each chunk ends with its own
            // line. Ten rows of 10000 bytes make two chunks of four rows, 80625 characters each,
            // and a rest of 40313, together 201563.
            const uint64_t size = rows / fRowsPerChunk * OpiHexSize(fRowsPerChunk * fRowBytes) +
                                  OpiHexSize(rows % fRowsPerChunk * fRowBytes);
            fOut.FormatCode("%%BeginData: {} Hex Bytes\rccimage\r", size + kAroundData);
        } else {
            // After a carriage return, the scanner would swallow a first data byte that is a line feed.
            fOut.FormatCode("%%BeginData: {} Binary Bytes\rccimage\n", rows * fRowBytes + kAroundData);
        }
    }

    OpiCode WriteRows()
    {
        OpiEngineContext& context = fOut.Context();
        const uint32_t rows = fPixels.Rows();
        OpiReportProgress(context, fSource.Path(), 0, rows);
        for (uint32_t done = 0, reported = 0; done < rows; ++done) {
            // Reports come after a little more than a twentieth of the rows: every 51 rows out of
            // 1000, and every row when there are fewer than 20.
            if (done - reported > rows / 20) {
                OpiReportProgress(context, fSource.Path(), reported = done, rows);
                context.callbacks.idle();
            }
            const size_t inChunk = done % fRowsPerChunk;
            OpiCode code = ReadRow(fPixels.top + done, &fChunk[inChunk * fRowBytes]);
            // The last row sends off a chunk that is not full, cut to the rows it holds.
            if (code == kOpiNoError && (inChunk + 1 == fRowsPerChunk || done + 1 == rows))
                code = WriteChunk(fChunk.Span().first((inChunk + 1) * fRowBytes));
            if (code)
                return code;
        }
        OpiReportProgress(context, fSource.Path(), 1, 1);
        return kOpiNoError;
    }

    OpiCode ReadRow(uint32_t row, uint8_t* dest)
    {
        if (!IsCropped())
            return fSource.ReadRow(fSelector, row, dest);
        if (const OpiCode code = fSource.ReadRow(fSelector, row, fWholeRow.data()))
            return code;
        // The offset is in whole bytes, which is exact for a bitmap only because `left` is a
        // multiple of 8.
        const uint8_t* slice = fWholeRow.data() + fSource.Info().ChannelBytes(fPixels.left);
        // The planes of a row lie one after another at full width; the cropped pieces are packed
        // without gaps, as the `picstr` strings expect them.
        for (uint32_t component = 0; component < fComponents; ++component)
            dest = std::copy_n(slice + component * WholeComponentBytes(), fComponentBytes, dest);
        return kOpiNoError;
    }

    OpiCode WriteChunk(ByteSpan bytes)
    {
        return OpiWriteText(fOut.Context(), IsHex() ? OpiHexEncode(bytes, fHexText.data()) : AsText(bytes));
    }

    OpiWriter& fOut;
    const OpiRasterSource& fSource;
    const ChannelSelector fSelector;
    const OpiPixelRect fPixels;
    // This and the next three are computed from the ones above them, and members are initialized
    // in the order of declaration, so the order must stay.
    const uint32_t fComponents;
    const size_t fComponentBytes;
    const size_t fRowBytes;
    // At least 1, even for a row larger than kChunkSize. Rows of 10000 bytes give 3 + 1 = 4, so a
    // chunk can exceed kChunkSize by up to one row.
    const size_t fRowsPerChunk;
    OpiArray<uint8_t> fChunk;
    OpiArray<char> fHexText;
    OpiArray<uint8_t> fWholeRow;
};

} // namespace

void OpiWriteImageData(OpiWriter& out, const OpiRasterSource& source, ChannelSelector selector,
                       const OpiPixelRect& pixels, std::string_view operatorName)
{
    ImageDataWriter(out, source, selector, pixels).Write(operatorName);
}
