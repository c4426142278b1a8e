#pragma once

#include "host/print/PostScriptWriter.h"

#include <zlib.h>

/// Writes bytes into a job deflated and in base 85, as the job's image and data procedures read them.
class DataEncoder {
public:
    explicit DataEncoder(PostScriptWriter& out);
    DataEncoder(const DataEncoder&) = delete;
    DataEncoder& operator=(const DataEncoder&) = delete;
    /// Ends the data.
    ~DataEncoder();

    void Write(std::span<const uint8_t> bytes) { Deflate(bytes, Z_NO_FLUSH); }

private:
    void Deflate(std::span<const uint8_t> bytes, int flush);
    void EncodeGroup();

    PostScriptWriter& fOut;
    z_stream fDeflater = {};
    uint32_t fGroup = 0;
    size_t fGroupSize = 0;
    std::string fLine;
};
