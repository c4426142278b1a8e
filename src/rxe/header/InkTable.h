#pragma once

#include "rxe/RXEFileReader.h"
#include "rxe/RXETypes.h"

#include <optional>
#include <string_view>
#include <vector>

namespace RXE {

struct ProcessInk {
    std::string_view name;
    CMYK cmyk;
};

inline constexpr ProcessInk kBlackInk{"Black", {0, 0, 0, 1}};

/// The process ink of exactly this name, or null.
const ProcessInk* FindProcessInk(std::string_view name);

/// The image data of a plate or of the composite image.
struct ImageData {
    /// Where the first byte lies in its file.
    uint64_t offset = 0;
    /// Kept from one read to the next, so that reading downward decodes the data once.
    Ref<RXEFileReader> decoded;
};

struct Ink {
    std::string name;
    /// Also set for an ink with a process name that the file first named as a custom colour.
    bool isSpot = false;
    CMYK cmyk{};
    PlateLocation location;
    std::optional<std::string> plateFileName;
    Ref<RXEFileReader> plateFile;
    ImageData data;

    bool HasPlate() const { return plateFileName || location.offset != 0; }
};

/// A file's inks, in the order in which its comments first name them.
class InkTable {
public:
    static constexpr uint32_t kMaxInks = 32;

    uint32_t Count() const { return static_cast<uint32_t>(fInks.size()); }
    Ink& operator[](uint32_t index) { return fInks[index]; }
    const Ink& operator[](uint32_t index) const { return fInks[index]; }
    auto begin() { return fInks.begin(); }
    auto end() { return fInks.end(); }

    /// The index of the ink of exactly this name.
    std::optional<uint32_t> Find(std::string_view name) const;
    /// The ink of this name, added when it is new; null when the table is full. Valid until the next one is added.
    Ink* FindOrAdd(std::string_view name, bool isSpot = false);
    /// The mode of an image with a plate for each of these inks.
    ImageMode PlateMode() const;
    /// Where the first plate begins in the main file; 0 as soon as one plate has a file of its own.
    uint32_t SmallestPlateOffset() const;

private:
    std::vector<Ink> fInks;
};

} // namespace RXE
