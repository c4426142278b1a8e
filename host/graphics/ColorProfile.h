#pragma once

#include "host/graphics/EngineObject.h"
#include "sdk/engine/EngineTypes.h"

#include <string>

/// An ICC profile of a gray, RGB, CMYK or Lab space. It never changes.
class ColorProfile : public EngineObject {
public:
    /// Null when the bytes are no such profile.
    static Ref<ColorProfile> FromBytes(std::string bytes);
    /// What device colours of the family mean: sRGB, its gray, a coated press, and Lab under D50.
    static Ref<ColorProfile> Default(TDXColorFamily family);

    TDXColorFamily Family() const { return fFamily; }
    const std::string& Bytes() const { return fBytes; }
    /// Equal for profiles of equal bytes.
    uint64_t ID() const { return fID; }
    /// The profile's name for people, in UTF-8.
    std::string Description() const;
    /// The PostScript colour space array that means the same; empty when there is none.
    std::string PostScriptColorSpace() const;

private:
    ColorProfile(std::string bytes, TDXColorFamily family);

    std::string fBytes;
    TDXColorFamily fFamily;
    uint64_t fID;
};
