#pragma once

#include "opiengine/OpiRecords.h"
#include "opiengine/readers/EpsLineReader.h"
#include "opiengine/readers/ImageReader.h"

/// The raster image in one EPS file or DCS plate, as its "%ImageData" comment describes it.
class EpsImage {
public:
    explicit EpsImage(const OpiReaderFileProcs& procs) : fProcs(procs) {}

    /// Finds the image of the EPS that begins at `offset` in the stream, which stays the caller's.
    ImageReaderCode Open(OpiStream stream, uint64_t offset, uint32_t flags);

    /// Fills in all but the extra channels.
    void Describe(ImageInfo& info) const;
    ImageColorType ColorType() const { return fColorType; }
    bool HasGeometryOf(const EpsImage& other) const;

    ImageReaderCode ReadRow(const RowRequest& request);
    /// The caller frees the text.
    ImageReaderCode GetClipPath(uint8_t** text, uint64_t* length);

private:
    /// The values of the "%ImageData" comment.
    struct Layout {
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t bits = 0;
        uint32_t mode = 0;
        uint32_t padChannels = 0;
        uint32_t blockLayout = 0;
        uint32_t encoding = 0;
        OpiText<512> dataStartText;
    };

    ImageReaderCode NextLine(EpsLineReader& lines);
    ImageReaderCode ScanHeader(EpsLineReader& lines);
    bool ParseImageData(std::string_view values);
    ImageReaderCode FindData(EpsLineReader& lines);
    ImageReaderCode ChooseFormat();
    ImageReaderCode AllocateBuffers();

    bool IsHex() const;
    bool HasClipPath() const { return fClipStart > 0 && fClipEnd > fClipStart; }
    ImageReaderCode LoadRow(uint32_t row);
    ImageReaderCode DecodeHexRow(uint32_t row);

    const OpiReaderFileProcs& fProcs;
    BufferedFileReader fFile;
    bool fRefusesScreens = false;
    OpiBox fBounds;
    Layout fLayout;
    ImageColorType fColorType = ImageColorType::kUnknown;
    uint32_t fChannels = 0;
    bool fMasked = false;
    bool fStencil = false;
    uint64_t fClipStart = 0;
    uint64_t fClipEnd = 0;
    uint64_t fDataStart = 0;
    OpiArray<uint8_t> fRow;
    OpiArray<uint8_t> fHexText;
    /// Where each row of hexadecimal data starts, as far as that is known.
    OpiArray<uint64_t> fRowOffsets;
    uint32_t fLastKnownRow = 0;
};

/// The buffer through which EPS files are read.
inline constexpr uint32_t kEpsReadBufferSize = 64 * 1024;
