#pragma once

#include "sdk/images/ImagesID.h"
#include "sdk/objects/IXoUnknown.h"

class IXoStream;

/// Decodes JPEG data as PostScript's filter does: gray, RGB or CMYK samples as they are stored, with nothing inverted.
/// It is on `kJPEGDecoderBoss`.
class IJPEGDecoder : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IJPEGDECODER;

    struct Info {
        uint16_t width = 0;
        uint16_t height = 0;
        int16_t components = 0;
    };

    /// Reads the header and keeps the stream, which need not be able to seek, until `Finish`.
    virtual bool Start(Info& info, IXoStream* stream) = 0;
    /// Decodes the next rows, of width x components bytes each; false for damaged data or rows past the last.
    virtual bool DecodeRows(uint8_t* rows, uint32_t count) = 0;
    virtual void Finish() = 0;
};
