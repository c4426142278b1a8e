/*
 * Checks ICC bytes, makes the default profiles, and describes a profile in words and in
 * PostScript. Profiles are made in FromBytes, which parses the bytes to learn the family but keeps
 * only the bytes, so later methods parse them again. Default sends its bytes the same way and
 * shares one result for each family.
 */
#include "host/graphics/ColorProfile.h"

#include "host/graphics/GraphicsError.h"
#include "host/graphics/ProfileTransform.h"

#include <fstream>
#include <lcms2.h>
#include <sstream>

namespace {

// Ghostscript's own press profile, so that CMYK looks here as it does there.
constexpr const char* kPressProfilePath = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// Little CMS would write a table for Lab, whose components run from 0 to 1; this takes L*, a* and b* as they are.
constexpr const char* kLabColorSpace = R"([/CIEBasedABC <<
/RangeABC [0 100 -128 127 -128 127]
/DecodeABC [{16 add 116 div} bind {500 div} bind {200 div} bind]
/MatrixABC [1 1 1 1 0 0 0 0 -1]
/RangeLMN [-1 2 -1 2 -1 2]
/DecodeLMN [
{dup 6 29 div ge {dup dup mul mul} {4 29 div sub 108 841 div mul} ifelse 0.9642 mul} bind
{dup 6 29 div ge {dup dup mul mul} {4 29 div sub 108 841 div mul} ifelse} bind
{dup 6 29 div ge {dup dup mul mul} {4 29 div sub 108 841 div mul} ifelse 0.8249 mul} bind]
/WhitePoint [0.9642 1 0.8249]
>>]
)";

std::optional<TDXColorFamily> FamilyOf(const OpenProfile& profile)
{
    // The place in this list becomes the family's value, so its order must match TDXColorFamily:
    // CMYK, at index 2, comes back as kCMYK.
    constexpr cmsColorSpaceSignature kSignatures[] = {cmsSigGrayData, cmsSigRgbData, cmsSigCmykData, cmsSigLabData};
    const auto* found = std::find(std::begin(kSignatures), std::end(kSignatures), cmsGetColorSpace(profile.get()));
    return found == std::end(kSignatures) ? std::nullopt : std::optional(TDXColorFamily(found - kSignatures));
}

/// The bytes of a profile that Little CMS has just made, which is closed.
std::string BytesOf(cmsHPROFILE made)
{
    const OpenProfile profile(made, cmsCloseProfile);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(made, nullptr, &size);
    std::string bytes(size, '\0');
    cmsSaveProfileToMem(made, bytes.data(), &size);
    return bytes;
}

std::string GrayProfileBytes()
{
    // The curve belongs to this profile, which must stay open until the gray one has been built.
    const OpenProfile rgb(cmsCreate_sRGBProfile(), cmsCloseProfile);
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(rgb.get(), cmsSigGreenTRCTag));
    return BytesOf(cmsCreateGrayProfile(cmsD50_xyY(), curve));
}

std::string DefaultBytes(TDXColorFamily family)
{
    switch (family) {
    case TDXColorFamily::kGray:
        return GrayProfileBytes();
    case TDXColorFamily::kRGB:
        return BytesOf(cmsCreate_sRGBProfile());
    case TDXColorFamily::kLab:
        return BytesOf(cmsCreateLab4Profile(cmsD50_xyY()));
    default:
        // CMYK alone gets here, as Default refuses other families. A file that cannot be opened
        // raises no error but leaves the string empty.
        std::ostringstream bytes;
        bytes << std::ifstream(kPressProfilePath, std::ios::binary).rdbuf();
        return bytes.str();
    }
}

} // namespace

// The hash reads fBytes, not the parameter, which has been moved from, so fBytes must be declared
// before fID.
ColorProfile::ColorProfile(std::string bytes, TDXColorFamily family)
    : fBytes(std::move(bytes)), fFamily(family), fID(std::hash<std::string>()(fBytes))
{
}

Ref<ColorProfile> ColorProfile::FromBytes(std::string bytes)
{
    const OpenProfile profile = ParseProfile(bytes);
    const std::optional<TDXColorFamily> family = profile ? FamilyOf(profile) : std::nullopt;
    // A profile of a known family is still refused when it cannot be a conversion's source.
    if (!family || !cmsIsIntentSupported(profile.get(), INTENT_PERCEPTUAL, LCMS_USED_AS_INPUT))
        return {};
    return new ColorProfile(std::move(bytes), *family);
}

Ref<ColorProfile> ColorProfile::Default(TDXColorFamily family)
{
    static std::mutex mutex;
    static Ref<ColorProfile> profiles[4];
    if (size_t(family) >= std::size(profiles))
        throw GraphicsError("only gray, RGB, CMYK and Lab have profiles");

    // Held while a profile is made, so that two threads do not both make it.
    const std::lock_guard lock(mutex);
    Ref<ColorProfile>& profile = profiles[size_t(family)];
    // A failed attempt leaves the slot null, so the next call tries again.
    if (!profile)
        profile = FromBytes(DefaultBytes(family));
    if (!profile)
        throw GraphicsError(std::string("cannot read the colour profile ") + kPressProfilePath);
    return profile;
}

std::string ColorProfile::Description() const
{
    char text[256] = {};
    cmsGetProfileInfoASCII(ParseProfile(fBytes).get(), cmsInfoDescription, "en", "US", text, sizeof text);
    std::string utf8;
    // A byte from 0x80 up becomes two: 0xE9 gives 0xC3, which carries its top two bits, and 0xA9,
    // which carries the rest.
    for (const unsigned char latin1 : std::string_view(text)) {
        if (latin1 >= 0x80)
            utf8 += char(0xC0 | latin1 >> 6);
        utf8 += char(latin1 >= 0x80 ? latin1 & 0xBF : latin1);
    }
    return utf8;
}

std::string ColorProfile::PostScriptColorSpace() const
{
    if (fFamily == TDXColorFamily::kLab)
        return kLabColorSpace;
    const OpenProfile profile = ParseProfile(fBytes);
    const auto write = [&](char* buffer, size_t size) {
        return cmsGetPostScriptCSA(nullptr, profile.get(), INTENT_RELATIVE_COLORIMETRIC, 0, buffer,
                                   cmsUInt32Number(size));
    };
    // The first call measures and the second writes; a size of 0 ends as the empty string.
    std::string text(write(nullptr, 0), '\0');
    text.resize(write(text.data(), text.size()));
    return text;
}
