#pragma once

#include "opiengine/OpiGeometry.h"

#include <optional>

enum class OpiColorKind { kSpot, kProcess, kSeparation };

/// The OPI 1.3 comments of one image, with the defaults of those that are absent.
struct Opi13Record {
    struct Color {
        double cyan = 0;
        double magenta = 0;
        double yellow = 0;
        double black = 1;
        OpiName name{"Black"};
    };
    struct Type {
        int32_t samplesPerPixel = 0;
        int32_t bitsPerSample = 0;
    };
    struct GrayMap {
        std::array<int32_t, 256> values{};
        uint32_t count = 0;
    };

    OpiPath fileName;
    std::optional<OpiPath> imageId;
    /// The whole image, in the units of the crops; 0 when absent.
    OpiSize dimensions;
    std::optional<OpiRect> cropRect;
    std::optional<OpiRect> fixedCrop;
    OpiPosition position;
    std::optional<OpiPoint> resolution;
    Color color;
    double tint = 1;
    bool overprint = false;
    std::optional<Type> type;
    std::optional<GrayMap> grayMap;
    bool transparent = true;
    OpiName colorType{"Spot"};
    OpiColorKind colorKind = OpiColorKind::kSpot;

    /// For a completed record.
    OpiCrop Crop() const { return {dimensions, *fixedCrop}; }
};

/// Reads the comments from the start of `text` to its "%%BeginObject"; without a position they are not valid.
bool OpiParseOpi13(Opi13Record& record, std::string_view text);

/// Gives the record dimensions, `fileSize` if it has none, and both crops. An empty crop becomes the whole image.
void OpiCompleteOpi13(Opi13Record& record, OpiSize fileSize);

/// Changes the units of a completed record so that the whole image has that size.
void OpiScaleOpi13(Opi13Record& record, OpiSize size);
