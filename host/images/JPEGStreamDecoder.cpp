/*
 * Decodes a JPEG from a stream in rows from top to bottom. Start opens the decoder and reports the
 * size, each DecodeRows goes on where the last one stopped, and Finish returns to the initial
 * state. A failed Start leaves that same state, in which DecodeRows gives false.
 */
#include "host/core/BossTable.h"
#include "host/images/StreamByteSource.h"
#include "host/images/codecs/JPEGDecoder.h"
#include "sdk/images/IJPEGDecoder.h"
#include "sdk/objects/CXoUnknown.h"

#include <optional>

namespace {

class JPEGStreamDecoder final : public CXoUnknown<IJPEGDecoder> {
public:
    using CXoUnknown::CXoUnknown;

    bool Start(Info& info, IXoStream* stream) override
    {
        Finish();
        // The source is built in its member first, because the decoder keeps reading from it after
        // this call.
        fDecoder = OpenJPEG(fSource.emplace(stream));
        if (!fDecoder) {
            Finish();
            return false;
        }
        const RasterLayout& layout = fDecoder->Description().layout;
        // JPEG stores width and height in 16 bits, so the narrower types can hold them.
        info = {.width = static_cast<uint16_t>(layout.width),
                .height = static_cast<uint16_t>(layout.height),
                .components = static_cast<int16_t>(layout.channels)};
        return true;
    }

    bool DecodeRows(uint8_t* rows, uint32_t count) override
    {
        if (!fDecoder)
            return false;
        const size_t rowBytes = fDecoder->Description().layout.RowBytes();
        // The rows are packed without padding, so `rows` needs `count` times the row length.
        // fNextRow moves on after a successful row, so a failed row is the one tried next.
        for (uint32_t index = 0; index < count; ++index, ++fNextRow) {
            if (!fDecoder->ReadRow(fNextRow, {rows + index * rowBytes, rowBytes}))
                return false;
        }
        return true;
    }

    void Finish() override
    {
        // The decoder goes before the source that it reads from; the order of the members gives
        // the same on destruction.
        fDecoder.reset();
        fSource.reset();
        fNextRow = 0;
    }

private:
    std::optional<StreamByteSource> fSource;
    std::unique_ptr<ImageDecoder> fDecoder;
    int32_t fNextRow = 0;
};

HOST_IMPLEMENTATION(JPEGStreamDecoder);

const BossTable kBosses{Boss(kJPEGDecoderBoss, {{IID_IJPEGDECODER, Host("JPEGStreamDecoder")}})};

} // namespace
