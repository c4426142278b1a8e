#pragma once

#include "sdk/postscript/IqdfUnknown.h"
#include "sdk/postscript/VRNGeometry.h"

#include <array>
#include <optional>
#include <string>

/// The name of a dictionary entry, with the type of its value.
template <class Value>
struct VRNKey {
    std::string_view name;
};

/// Named blocks of bytes: what the library found out about a stream, or the parameters of a parse.
class IvrnDictionary : public IqdfUnknown {
public:
    /// Copies at most `size` bytes of an entry and sets `size` to the number copied; `kVRNNoItem` without the entry.
    virtual VRNStatus GetBytes(std::string_view key, uint32_t& size, void* buffer) const = 0;
    /// Adds or replaces an entry.
    virtual VRNStatus SetBytes(std::string_view key, uint32_t size, const void* buffer) = 0;

    /// The value of an entry, or nothing without it.
    template <class Value>
    std::optional<Value> Get(VRNKey<Value> key) const
    {
        Value value{};
        uint32_t size = sizeof value;
        return GetBytes(key.name, size, &value) == kVRNSuccess ? std::optional(value) : std::nullopt;
    }
    /// The text of an entry, cut to `maxLength` bytes, or nothing without it.
    std::optional<std::string> Get(VRNKey<std::string> key, uint32_t maxLength) const
    {
        std::string text(maxLength, '\0');
        if (GetBytes(key.name, maxLength, text.data()) != kVRNSuccess)
            return std::nullopt;
        return text.substr(0, maxLength);
    }

    template <class Value>
    VRNStatus Set(VRNKey<Value> key, const Value& value)
    {
        return SetBytes(key.name, sizeof value, &value);
    }
    VRNStatus Set(VRNKey<std::string> key, const std::string& text)
    {
        return SetBytes(key.name, static_cast<uint32_t>(text.size()), text.data());
    }
};

/// The bits of `vrnKeyStreamPSFlags`.
enum : uint32_t {
    kVRNFlagPostScript = 0x1,
    kVRNFlagEncapsulated = 0x2,
    /// Written by the illustration product.
    kVRNFlagIllustration = 0x4,
    kVRNFlagDOSHeader = 0x8,
    kVRNFlagDCS = 0x100,
    /// Never reported: a caller adds it for a parse that only draws a preview.
    kVRNFlagPreview = 0x8000,
};

/// Whether a stream with these flags is the illustration product's own format, to be read through `VRNDeriveStream`.
constexpr bool VRNNeedsDerivedStream(uint32_t flags)
{
    return (flags & (kVRNFlagEncapsulated | kVRNFlagIllustration)) == kVRNFlagIllustration;
}

struct VRNCommonParserParams {
    /// The most bytes of samples that one `ImageData` call carries.
    uint32_t imageBlockSize = 0x10000;
    /// Whether text comes in the runs in which it was drawn, for the port server. When false each text record is told
    /// in full by its fields, and text that the font set cannot set again comes as paths, as does an image
    /// that clips.
    bool keepGlyphRuns = true;
    bool reportComments = false;
};

struct VRNPostScript3ParserParams {
    /// Stands in for the fonts that are missing; terminated.
    std::array<char, 837> defaultFontName{};
    /// Whether the drawing is wanted for separate plates. It keeps all its inks either way.
    bool forPlates = false;
    bool keepOverprint = false;
};

/// A procset that a derived stream needs; its key is `kVRNProcSetKeyPrefix` and a number from 0.
struct VRNProcSet {
    float version = 0;
    int16_t revision = 0;
    /// Terminated.
    std::array<char, 32> name{};
};

inline constexpr std::string_view kVRNProcSetKeyPrefix = "LXProcSet";

inline constexpr VRNKey<std::string> vrnKeyStreamCreator{"vrnKeyStreamCreator"};
/// "EPS", "PostScript", "Curvamentor", "PICT", "WMF" or "EMF".
inline constexpr VRNKey<std::string> vrnKeyStreamKind{"vrnKeyStreamKind"};
inline constexpr VRNKey<int32_t> vrnKeyStreamPages{"vrnKeyStreamPages"};
inline constexpr VRNKey<uint32_t> vrnKeyStreamPSFlags{"vrnKeyStreamPSFlags"};
inline constexpr VRNKey<VRNBox> vrnKeyStreamBBox{"vrnKeyStreamBBox"};
inline constexpr VRNKey<VRNCommonParserParams> vrnKeyCommonParserParams{"vrnKeyCommonParserParams"};
inline constexpr VRNKey<VRNPostScript3ParserParams> vrnKeyPostScript3ParserParams{"vrnKeyPostScript3ParserParams"};
/// Set by a parse: not 0 when it finished but had to leave something out.
inline constexpr VRNKey<uint32_t> vrnKeyCommonParserStatus{"vrnKeyCommonParserStatus"};
/// Set by a parse that an error in the PostScript stopped, where the interpreter tells it: the error's name and the
/// command that raised it, in the interpreter's words ("undefined: foo"). Not translatable.
inline constexpr VRNKey<std::string> vrnKeyCommonParserError{"vrnKeyCommonParserError"};
