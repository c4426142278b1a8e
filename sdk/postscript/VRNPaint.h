#pragma once

#include "sdk/engine/EngineHandle.h"
#include "sdk/postscript/IvrnServer_Stream.h"
#include "sdk/postscript/VRNGeometry.h"

#include <array>
#include <optional>
#include <span>

enum class VRNColorKind : int32_t {
    kGray = 0,
    kRGB = 1,
    kCMYK = 2,
    kCIEBased = 3,
    kIndexed = 7,
    kSeparation = 8,
    kDeviceN = 9,
    kTilingPattern = 11,
    kShading = 12,
};

/// A colour space. Like all that a record points to, it belongs to the library and lives as long as the record.
struct VRNColorDescription {
    VRNColorKind kind = VRNColorKind::kGray;
    /// One name for a separation; one for each component of a DeviceN space.
    std::span<const char* const> colorants;
    /// The alternate space of a separation or DeviceN space; the space of a shading's colours.
    const VRNColorDescription* base = nullptr;
    /// The engine function that turns tints into colours of `base`.
    NEXContainerHandle tintTransform = nullptr;
    /// For `VRNGetEngineObject`.
    NEXContainerHandle engineObject = nullptr;
};

enum class VRNShadingType : int32_t {
    kFunctionBased = 1,
    kAxial = 2,
    kRadial = 3,
    kFreeFormMesh = 4,
    kLatticeMesh = 5,
    kCoonsMesh = 6,
    kTensorMesh = 7,
};

struct VRNFunctionShading {
    VRNMatrix matrix;
    std::array<float, 4> domain{0, 1, 0, 1};
};

/// An axial or a radial shading; an axial one has no radii.
struct VRNGradient {
    VRNPoint start;
    float startRadius = 0;
    VRNPoint end;
    float endRadius = 0;
    std::array<float, 2> domain{0, 1};
    bool extendStart = false;
    bool extendEnd = false;
};

struct VRNMesh {
    IvrnServer_Stream* data = nullptr;
    int32_t bitsPerCoordinate = 0;
    int32_t bitsPerComponent = 0;
    int32_t bitsPerFlag = 0;
    /// The lowest and highest value of x, of y and of each colour component.
    std::span<const float> decode;
    /// Whether a vertex holds one parameter for the shading's functions in place of a colour.
    bool usesFunctions = false;
};

struct VRNShading {
    VRNShadingType type = VRNShadingType::kAxial;
    /// The colour outside the shading, or null.
    const float* background = nullptr;
    std::optional<VRNBox> bounds;
    bool antiAlias = false;
    /// From the shading's space to default PostScript space.
    VRNMatrix matrix;
    /// Engine functions.
    std::span<const NEXContainerHandle> functions;
    /// The one that `type` names counts.
    VRNFunctionShading functionBased;
    VRNGradient gradient;
    VRNMesh mesh;
};

/// What a fill or a stroke is painted with.
struct VRNPaint {
    const VRNColorDescription* color = nullptr;
    /// A constant colour's components, or its tints.
    std::span<const float> components;
    /// Set when the kind is `kShading`.
    const VRNShading* shading = nullptr;
};
