// host/images is the stand-in's image services: read formats, conversion, stored images, proxies and their cache.
#pragma once

#include "host/graphics/ColorConverter.h"
#include "host/images/codecs/ImageDecoder.h"

#include <optional>

/// The engine's device space for a kind that can be drawn.
Ref<ColorSpace> DeviceSpaceOf(ImageColorKind kind);

/// Turns the rows of one layout into those of another: size, depth, colours and alpha may all differ.
class RasterConverter {
public:
    /// Null unless both layouts are sound and the output is not indexed. A space that is null, or not of its layout's
    /// kind, is the device space.
    static std::unique_ptr<RasterConverter> Create(const RasterLayout& source, RowSupplier rows,
                                                   const RasterLayout& output, Ref<ColorSpace> sourceSpace = {},
                                                   Ref<ColorSpace> outputSpace = {});

    const RasterLayout& Output() const { return fOutput; }
    /// Fills `row`, which is as long as a row of the output.
    bool ReadRow(int32_t y, std::span<uint8_t> row);
    /// Nothing for an image that is damaged or too large. Memory grows only as rows arrive.
    std::optional<std::vector<uint8_t>> ReadAllRows();
    /// `ReadRow` as a supplier, for as long as the converter lives.
    RowSupplier Rows() { return std::bind_front(&RasterConverter::ReadRow, this); }

private:
    /// A row of 8-bit samples. It has alpha only while that is wanted.
    struct Row {
        std::vector<uint8_t> color;
        std::vector<uint8_t> alpha;
    };

    RasterConverter(const RasterLayout& source, RowSupplier rows, const RasterLayout& output);

    bool LoadSourceRow(int32_t y);
    void UnpackColor();
    void UnpackBytes(uint8_t* color, uint8_t flip) const;
    void UnpackAlpha();
    bool LoadScaledRow(int32_t y);
    void Pack(const std::vector<uint8_t>& color, const std::vector<uint8_t>& alpha, std::span<uint8_t> row) const;

    RasterLayout fSource;
    RowSupplier fRows;
    RasterLayout fOutput;
    std::optional<ColorConverter> fColorConverter;
    ColorMemo fColorMemo;
    size_t fComponents;
    std::vector<uint8_t> fStored;
    std::optional<int32_t> fLoadedRow;
    Row fUnpacked;
    Row fScaled;
    std::vector<uint8_t> fConverted;
};
