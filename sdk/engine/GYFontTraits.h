#pragma once

#include <cstdint>

enum class GYTechnology : int32_t { kType1 = 0, kTrueType = 1, kCID = 2, kComposite = 3 };
enum class GYFontStatus : int32_t { kInstalled = 0, kSynthetic = 1, kPrinterOnly = 2 };

inline constexpr int32_t kGYRomanScript = 0;
/// The bit of a font's permissions that lets it travel in a file.
inline constexpr uint32_t kGYMayEmbed = 0x10;
/// The option of a search that also takes in fonts which are not active.
inline constexpr uint32_t kGYFindInactive = 0x40000000;

/// What decides whether and how a font is downloaded.
struct GYFontTraits {
    GYTechnology technology = GYTechnology::kType1;
    bool isCFF = false;
    GYFontStatus status = GYFontStatus::kInstalled;
    int32_t writingScript = kGYRomanScript;
    uint32_t permissions = kGYMayEmbed;
    /// Above 0 for a multiple-master font.
    int32_t designAxes = 0;
};
