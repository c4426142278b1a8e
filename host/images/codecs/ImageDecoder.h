// host/images/codecs turns TIFF, JPEG and PNG files into rows of samples. It knows nothing of the object model.
#pragma once

#include "sdk/images/RasterLayout.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

/// No single block that a file's header asks for may be larger than this.
inline constexpr uint64_t kMaxImageBlockBytes = 256 << 20;

/// Fills row `y` of an image; false when it cannot.
using RowSupplier = std::function<bool(int32_t y, std::span<uint8_t> row)>;

/// The bytes of one image file.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    /// Reads from `offset` on and answers how many bytes there were.
    virtual size_t ReadAt(uint64_t offset, std::span<uint8_t> bytes) = 0;
    virtual uint64_t Size() = 0;
};

/// All that a file says about its pixels.
struct ImageDescription {
    RasterLayout layout;
    double xResolution = 72;
    double yResolution = 72;
    std::vector<uint8_t> profile;
};

/// Decodes one file. Its source must outlive it.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;

    const ImageDescription& Description() const { return fDescription; }
    /// Fills `row`, which is `RasterLayout::RowBytes` long; false for damaged data. Top to bottom is the fast order.
    virtual bool ReadRow(int32_t y, std::span<uint8_t> row) = 0;

protected:
    ImageDescription fDescription;
};

/// The base of formats whose rows only come in order: going back starts the file again.
class SequentialDecoder : public ImageDecoder {
public:
    bool ReadRow(int32_t y, std::span<uint8_t> row) final;

protected:
    /// Reads the header from the file's start and fills the description.
    virtual bool Start() = 0;
    virtual bool ReadNextRow(std::span<uint8_t> row) = 0;

private:
    int32_t fNextRow = 0;
    bool fFailed = false;
};
