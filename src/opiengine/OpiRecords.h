// The records through which the engine asks its host where referenced files are and which of them to replace.
#pragma once

#include "opiengine/readers/ImageReaderProcs.h"

/// The comment convention by which a stream refers to a file.
enum class OpiReferenceType : uint32_t {
    kCompFile = 1,
    kPSImage = 2,
    kTrapFile = 3,
    kOpi13 = 4,
    kOpi20 = 5,
    kHelios = 6,
    kIncludedFile = 8,
    kFont = 9,
};

enum class OpiFileKind : uint32_t { kImage = 1, kResource = 2 };

/// Proxy flags: whether the stream carries a stand-in for the file. Only the bits of the mask count.
inline constexpr uint32_t kOpiProxyMask = 0xFFFF0000;
inline constexpr uint32_t kOpiNoProxy = 0;
/// A picture is present and its name or its producer says that it is a proxy.
inline constexpr uint32_t kOpiKnownProxy = 0x10000;
/// A picture is present without such a sign.
inline constexpr uint32_t kOpiPossibleProxy = 0x30000;

/// Decision flags, which the host keeps on a file record.
inline constexpr uint32_t kOpiMissingTolerated = 1;
inline constexpr uint32_t kOpiMissingFatal = 2;
inline constexpr uint32_t kOpiLookedAt = 4;

struct OpiBox {
    double llx = 0;
    double lly = 0;
    double urx = 0;
    double ury = 0;

    double Width() const { return urx - llx; }
    double Height() const { return ury - lly; }
    bool operator==(const OpiBox&) const = default;
};

/// What the header of a PostScript file says about its size and its plates.
struct OpiPlateInfo {
    /// Whether a bounding box was found.
    bool valid = false;
    OpiBox bounds;
    bool isDcs = false;
    /// In the order found.
    OpiArray<OpiName> plateNames;
};

/// One referenced file. The engine owns it until the run ends.
struct OpiImageFileRecord {
    OpiFileKind kind = OpiFileKind::kImage;
    /// As written in the stream.
    OpiPath name;
    /// The OPI 1.3 image ID, the OPI 2.0 main image or the CompFileName file ID.
    OpiPath alternateName;
    bool alternateValid = false;
    /// Empty while the host has not found the file.
    OpiPath resolvedPath;
    /// Set, with `reader`, for a raster image.
    ImageInfoPtr imageInfo;
    const ImageReaderProcs* reader = nullptr;
    /// Set for a PostScript file.
    OpiOwned<OpiPlateInfo> plateInfo;
    uint32_t decisionFlags = 0;
    OpiImageFileRecord* next = nullptr;
};

/// One reference to a file.
struct OpiPlacedImageRecord {
    OpiReferenceType type = OpiReferenceType::kOpi13;
    OpiImageFileRecord* file = nullptr;
    /// The plate that was being printed when the reference was met.
    OpiName plateName;
    uint32_t proxyFlags = kOpiNoProxy;
    /// The size of an OPI 2.0 proxy in pixels.
    uint32_t includedWidth = 0;
    uint32_t includedHeight = 0;
    /// The host's decision.
    bool replace = false;
    OpiPlacedImageRecord* next = nullptr;
};

/// Asks the host to fill in `resolvedPath`, which it leaves empty when it does not know the file.
struct OpiImageFileRequest {
    OpiPath name;
    OpiPath alternateName;
    bool alternateValid = false;
    OpiPath resolvedPath;
    OpiImageFileRequest* next = nullptr;
};

/// The same for a font.
struct OpiResourceFileRequest {
    OpiResourceName name;
    OpiPath resolvedPath;
    OpiResourceFileRequest* next = nullptr;
};
