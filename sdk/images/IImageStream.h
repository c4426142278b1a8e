#pragma once

#include "sdk/engine/EngineHandle.h"
#include "sdk/images/IImageAttributes.h"

class IImageReadFormat;

/// Delivers the rows of an image in the size, depth, colours and arrangement that its user asks for; on
/// `kImageStreamBoss`. Indexed pixels are expanded, and an image whose alpha is not wanted is laid on white.
class IImageStream : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMAGESTREAM;

    /// Takes an open format and the attributes that it gave.
    virtual void SetSource(IImageReadFormat* format, const IImageAttributes* attributes) = 0;
    /// Takes the wanted form: usually a changed copy of the source's attributes.
    virtual void SetOutput(const IImageAttributes* attributes) = 0;
    /// Whether CMYK samples come as ink amounts, as they do at first, or as their complements.
    virtual void SetInkAmounts(bool inkAmounts) = 0;
    /// The engine colour spaces that the source's and the output's samples mean; null is the device space.
    virtual void SetColorSpaces(NEXContainerHandle source, NEXContainerHandle output) = 0;

    /// Fills `rows` with whole rows from `firstRow` on, `rowBytes` apart; the last needs no padding. A planar row holds
    /// its channels one after the other. False for damaged data, an impossible form or too little room.
    virtual bool ReadRows(int32_t firstRow, int32_t count, std::span<uint8_t> rows, size_t rowBytes) = 0;
    /// Fills `line` with one channel of a row, whatever the arrangement.
    virtual bool ReadChannel(int32_t row, int32_t channel, std::span<uint8_t> line) = 0;
};

/// Reads the image or proxy of a page item; on `kImageReaderBoss`.
class IImageReader : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMAGEREADER;

    /// Opens the item's image for reading in the form of `output`. A channel beyond the colour is the opacity and
    /// comes first, as the graphics engine has it.
    virtual ErrorCode Open(const UIDRef& item, const IImageAttributes* output) = 0;
    /// The source of the rows, until `Close`; null while nothing is open.
    virtual IImageStream* GetStream() = 0;
    /// Also happens when the reader goes.
    virtual void Close() = 0;
};
