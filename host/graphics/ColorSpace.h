#pragma once

#include "host/graphics/ColorProfile.h"
#include "host/graphics/Function.h"

/// What the components of a colour mean. It never changes. The factories throw for parts that do not fit together.
class ColorSpace : public EngineObject {
public:
    /// The shared gray, RGB, CMYK or Lab space without a profile of its own.
    static Ref<ColorSpace> Device(TDXColorFamily family);
    static Ref<ColorSpace> Gray() { return Device(TDXColorFamily::kGray); }
    static Ref<ColorSpace> RGB() { return Device(TDXColorFamily::kRGB); }
    static Ref<ColorSpace> CMYK() { return Device(TDXColorFamily::kCMYK); }
    static Ref<ColorSpace> Lab() { return Device(TDXColorFamily::kLab); }
    static Ref<ColorSpace> Calibrated(Ref<ColorProfile> profile);
    /// The table holds one byte for each component of `base`, for up to 256 entries.
    static Ref<ColorSpace> Indexed(Ref<ColorSpace> base, std::vector<uint8_t> table);
    /// One ink, whose tints look as the transform gives them in the alternate space. "All" marks every plate.
    static Ref<ColorSpace> Separation(std::string ink, Ref<ColorSpace> alternate, Ref<Function> tintTransform);
    /// One ink, whose tints run straight from white to `solid`.
    static Ref<ColorSpace> Separation(std::string ink, Ref<ColorSpace> alternate, std::vector<float> solid);
    static Ref<ColorSpace> DeviceN(std::vector<std::string> inks, Ref<ColorSpace> alternate,
                                   Ref<Function> tintTransform);
    /// The components of the parts side by side: at most one gray or CMYK space, first, and then separations.
    static Ref<ColorSpace> NChannel(std::vector<Ref<ColorSpace>> parts);

    TDXColorFamily Family() const { return fFamily; }
    /// Whether the family is gray, RGB, CMYK or Lab.
    bool IsProcess() const { return fFamily <= TDXColorFamily::kLab; }
    int32_t ComponentCount() const { return int32_t(fRanges.size()); }
    /// The range of each component; 8-bit samples span it.
    const std::vector<TDXRange>& Ranges() const { return fRanges; }
    /// The colour of bare paper; not for an indexed space.
    std::vector<float> White() const;

    /// Null unless the space is calibrated.
    const Ref<ColorProfile>& Profile() const { return fProfile; }
    /// The base of an indexed space or the alternate of a separation or DeviceN space, else null.
    const Ref<ColorSpace>& Base() const { return fBase; }
    const Ref<Function>& TintTransform() const { return fTintTransform; }
    const std::vector<uint8_t>& Table() const { return fTable; }
    const std::vector<Ref<ColorSpace>>& Parts() const { return fParts; }
    /// The process space of the leading components: this space itself, the first part of an N-channel space, or null.
    const ColorSpace* ProcessPart() const;
    /// The inks of the components that follow the process part.
    const std::vector<std::string>& Inks() const { return fInks; }

private:
    ColorSpace(TDXColorFamily family, std::vector<TDXRange> ranges);
    static Ref<ColorSpace> OfInks(TDXColorFamily family, std::vector<std::string> inks, Ref<ColorSpace> alternate,
                                  Ref<Function> tintTransform);

    TDXColorFamily fFamily;
    std::vector<TDXRange> fRanges;
    Ref<ColorProfile> fProfile;
    Ref<ColorSpace> fBase;
    Ref<Function> fTintTransform;
    std::vector<uint8_t> fTable;
    std::vector<Ref<ColorSpace>> fParts;
    std::vector<std::string> fInks;
};

struct Color {
    Ref<ColorSpace> space;
    std::vector<float> values;
};
