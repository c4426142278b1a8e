#pragma once

#include "sdk/engine/CNEXError.h"
#include "sdk/engine/EngineTypes.h"
#include "sdk/images/ImagesID.h"
#include "sdk/objects/IXoUnknown.h"

#include <memory>
#include <span>

class IXoStream;

/// Makes engine images whose pixels are fetched only when they are drawn; a utility.
class IVirtualImageUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IVIRTUALIMAGEUTILS;

    class ImageSource {
    public:
        virtual ~ImageSource() = default;

        /// Fills `pixels` with the rows of `area`, `rowBytes` apart. An error ends the drawing.
        virtual CNEXError GetPixels(uint8_t* pixels, const TDXIntRect& area, size_t rowBytes) = 0;
    };

    struct Description {
        NEXContainerHandle colorSpace = nullptr;
        TDXIntRect bounds;
        /// The bits of a component times the components of the colour space.
        int32_t bitsPerPixel = 0;
        /// For each component what its least and its greatest sample mean; empty for the colour space's own ranges.
        std::vector<TDXRange> decode = {};
        /// The same pixels still compressed, with the PostScript dictionary that names their filter. An engine may
        /// pass these on in place of the source's pixels; the stand-in's never does.
        NEXContainerHandle encoding = nullptr;
        IXoStream* encodedData = nullptr;
    };

    /// An engine image, with a reference for the caller, that owns the source; null for an impossible description.
    virtual NEXContainerHandle NewImage(std::unique_ptr<ImageSource> source, const Description& description) const = 0;

    /// Copies `columns` pixels, from `firstColumn` of a row on, to the start of `destination`, as far as both reach.
    virtual void CopyColumns(std::span<uint8_t> destination, std::span<const uint8_t> row, int32_t firstColumn,
                             int32_t columns, int32_t bitsPerPixel) const = 0;
};
