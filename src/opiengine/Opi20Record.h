#pragma once

#include "opiengine/OpiGeometry.h"

#include <optional>

enum class OpiInksKind { kMonochrome, kFullColor, kRegistration };

/// The OPI 2.0 comments of one image.
struct Opi20Record {
    struct Ink {
        OpiName name;
        double value = 0;
    };
    struct PixelSize {
        uint32_t width = 0;
        uint32_t height = 0;
    };

    bool distilled = false;
    std::optional<OpiPath> fileName;
    std::optional<OpiPath> mainImage;
    std::optional<OpiSize> dimensions;
    std::optional<OpiRect> cropRect;
    bool overprint = false;
    std::optional<OpiInksKind> inksKind;
    uint32_t inkCount = 0;
    std::array<Ink, 12> inks;
    /// With an included image: the text between the ink list and that image, a view into the parsed text.
    std::optional<std::string_view> keptComments;
    std::optional<PixelSize> includedDimensions;
    std::optional<double> includedQuality;

    std::optional<OpiCrop> Crop() const
    {
        return dimensions && cropRect ? std::optional(OpiCrop{*dimensions, *cropRect}) : std::nullopt;
    }
};

/// Reads and checks the block at the start of `text`. The block may run on past the text unless that `endsInput`.
bool OpiParseOpi20(Opi20Record& record, std::string_view text, bool endsInput);
