#pragma once

#include "opiengine/readers/BufferedFileReader.h"

/// Reads the PostScript of an EPS file line by line.
class EpsLineReader {
public:
    explicit EpsLineReader(BufferedFileReader& file) : fFile(file) {}

    /// Goes to the PostScript that begins at `offset` or, at 0, where a DOS header says. Anything else there is
    /// `kImageReaderNotThisFormat`.
    ImageReaderCode Start(uint64_t offset);
    /// Reads the next line with its one line-end byte, at most 511 bytes of it; at the file's end the line is empty.
    ImageReaderCode Next();

    std::string_view Line() const { return {reinterpret_cast<const char*>(fBytes.data()), fLength}; }
    uint64_t LineOffset() const { return fOffset; }
    uint64_t NextOffset() const { return fOffset + fLength; }
    /// Whether the line is a comment or holds only its line end.
    bool IsHeaderLine() const { return Line().find_first_of("%\r\n") == 0; }

private:
    ImageReaderCode ReadAt(uint64_t offset);

    BufferedFileReader& fFile;
    std::array<uint8_t, 511> fBytes{};
    uint64_t fOffset = 0;
    size_t fLength = 0;
};
