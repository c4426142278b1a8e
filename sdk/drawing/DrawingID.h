// sdk/drawing is how page items are drawn: shapes, the ports that they draw into, and the colour services around them.
#pragma once

#include "sdk/objects/CoreID.h"

inline constexpr uint32_t kDrawingPrefix = kStandInPrefix + 0x500;

/// A port that draws into the engine port that it is given.
inline constexpr ClassID kGraphicsPortBoss{0x1610D};
/// A port that also has `IGraphicRecorder`.
inline constexpr ClassID kRecordingPortBoss{5654};
inline constexpr ClassID kDrawManagerBoss{kDrawingPrefix + 1};

inline constexpr XoIID IID_IDISPLAYQUALITY{458};
inline constexpr XoIID IID_IPORTATTRIBUTES{5635};
inline constexpr XoIID IID_IGRAPHICSPORT{5637};
inline constexpr XoIID IID_IPORTSTATE{5638};
inline constexpr XoIID IID_IPLAYBACKOBSERVER{5641};
inline constexpr XoIID IID_IENGINEPORTACCESS{5672};
inline constexpr XoIID IID_IGRAPHICRECORDER{5679};
inline constexpr XoIID IID_IOUTPUTPORT{9477};
inline constexpr XoIID IID_ICOLORSPACEUTILS{23043};
inline constexpr XoIID IID_ICOLORMANAGEMENTUTILS{31764};
inline constexpr XoIID IID_IPORTCOLORUTILS{31767};
inline constexpr XoIID IID_IPORTCOLORSETTINGS{31774};
inline constexpr XoIID IID_IITEMCOLORSETTINGS{31775};
inline constexpr XoIID IID_ICOLORPOLICY{31777};
inline constexpr XoIID IID_IFONTSETREGISTRY{39425};
inline constexpr XoIID IID_IDISPLAYPREFERENCES{55555};
inline constexpr XoIID IID_IOVERPRINTPREVIEWUTILS{67607};
inline constexpr XoIID IID_ISTRUCTURETAGUTILS{80436};
inline constexpr XoIID IID_IDEFERREDDRAWINGPREFERENCES{91154};
inline constexpr XoIID IID_IDEFERREDDRAWING{118844};
inline constexpr XoIID IID_IRASTEREXPORTUTILS{132353};
inline constexpr XoIID IID_ISHAPE{kDrawingPrefix + 1};
inline constexpr XoIID IID_IDRAWMANAGER{kDrawingPrefix + 2};
inline constexpr XoIID IID_IVIEW{kDrawingPrefix + 3};
inline constexpr XoIID IID_IDISPLAYLISTIMAGECACHE{kDrawingPrefix + 4};
inline constexpr XoIID IID_IFLATTENERUSAGE{kDrawingPrefix + 0x20};

/// Names an option of a port's attributes.
using PortOption = XoID<struct PortOptionKind>;

/// The low two bits say how inks reach the output: 0 as they are, 1 and 2 converted, 3 separated by the device.
inline constexpr PortOption kInkOutputOption{0xA01};
inline constexpr int32_t kInkOutputMask = 3;
/// 2 allows images of reduced quality.
inline constexpr PortOption kImageReductionOption{0x1702};
inline constexpr PortOption kCropImagesOption{0x2501};
/// The drawing is exported, as if the port had `IOutputPort`.
inline constexpr PortOption kExportOption{0x2502};
/// EPS items draw through the host port, though it has an engine side.
inline constexpr PortOption kEPSThroughHostPortOption{0x6601};
/// EPS items are drawn as part of a page that is placed in another document.
inline constexpr PortOption kEPSDrawOverrideOption{0x6603};
/// Colours are converted by whoever plays the drawing later.
inline constexpr PortOption kKeepSourceColorsOption{0x7C01};
/// Swatches are those of the session, not of the item's document.
inline constexpr PortOption kSessionSwatchesOption{0x10001};
/// Only the covered area matters, as for a shadow.
inline constexpr PortOption kCoverageOnlyOption{0x10801};
/// Pixels per inch at which transparency is flattened.
inline constexpr PortOption kFlattenerResolutionOption{0x10802};
/// From 1 on, colours are put together in the document's blending space.
inline constexpr PortOption kBlendingOption{0x10803};
/// The drawing is only examined for the inks and effects that it uses.
inline constexpr PortOption kExamineOption{0x10805};
inline constexpr PortOption kSeparationPreviewOption{0x10806};
/// The drawing goes through the transparency flattener.
inline constexpr PortOption kFlattenOption{0x1080B};
/// EPS items go to the engine's EPS client even where their PostScript cannot be printed.
inline constexpr PortOption kForceEPSClientOption{0x11912};
inline constexpr PortOption kOverprintPreviewOption{0x11914};
/// Images are marked for the structure of a tagged export.
inline constexpr PortOption kTagStructureOption{0x13A02};
/// The drawing outlives the call, so display lists must hold all their data themselves.
inline constexpr PortOption kRetainedDrawingOption{0x16103};
/// A proxy must not stand in for an image that is too large to cache.
inline constexpr PortOption kRequireFullImageOption{0x19001};
/// Placed graphics are drawn as rasters, at `kRasterResolutionOption` pixels per inch times `kRasterScaleOption`.
inline constexpr PortOption kRasterizeOption{0x20502};
inline constexpr PortOption kRasterResolutionOption{0x20503};
inline constexpr PortOption kRasterScaleOption{0x20504};

/// The structure tag of an image.
inline constexpr uint32_t kImageStructureTag = 80396;
