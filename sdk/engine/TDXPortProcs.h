// Ports, and the drawings that they record.
#pragma once

#include "sdk/engine/EngineTypes.h"
#include "sdk/engine/NEXProc.h"

/// The class name of every port.
inline constexpr char kTDXPortClass[] = "TDXPort";

// Each operation takes the port as its first handle and returns only an error, so answers such as
// that of `HasError` come back through a trailing pointer.
struct TDXPortMethods {
    static constexpr char kName[] = "TDXPort";
    // As in PostScript, a save needs its `GRestore` on the same port; otherwise the matrix, clip
    // and paint set in between carry over into later drawing.
    NEX_PROC(GSave, "TDXPortGSave", NEXErrorHandle(NEXContainerHandle));
    NEX_PROC(GRestore, "TDXPortGRestore", NEXErrorHandle(NEXContainerHandle));
    // Matrix changes accumulate as in PostScript, so their order matters: `Translate` by 10 and
    // then `Scale` by 2 puts x = 1 at 12, while the reverse order puts it at 22.
    NEX_PROC(Concat, "TDXPortConcat", NEXErrorHandle(NEXContainerHandle, const TDXMatrix&));
    NEX_PROC(Scale, "TDXPortScale", NEXErrorHandle(NEXContainerHandle, float x, float y));
    NEX_PROC(Translate, "TDXPortTranslate", NEXErrorHandle(NEXContainerHandle, float x, float y));
    // The port holds the path under construction: start it here, and give a `MoveTo` before the
    // first line or curve, which begins at the current point.
    NEX_PROC(NewPath, "TDXPortNewPath", NEXErrorHandle(NEXContainerHandle));
    NEX_PROC(MoveTo, "TDXPortMoveTo", NEXErrorHandle(NEXContainerHandle, float x, float y));
    NEX_PROC(LineTo, "TDXPortLineTo", NEXErrorHandle(NEXContainerHandle, float x, float y));
    // Two control points and then the end point, each x before y, as in PostScript.
    NEX_PROC(CurveTo, "TDXPortCurveTo", NEXErrorHandle(NEXContainerHandle, float, float, float, float, float, float));
    NEX_PROC(ClosePath, "TDXPortClosePath", NEXErrorHandle(NEXContainerHandle));
    // By the even-odd rule, a rectangle drawn inside another leaves only the frame between them,
    // whichever way the two run.
    NEX_PROC(EOClip, "TDXPortEOClip", NEXErrorHandle(NEXContainerHandle));
    // `Fill` has no paint argument, so the paint has to be set before it.
    NEX_PROC(SetColorServer, "TDXPortSetColorServer", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle paint));
    NEX_PROC(Fill, "TDXPortFill", NEXErrorHandle(NEXContainerHandle));
    NEX_PROC(Image, "TDXPortImage",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle image, const TDXMatrix&, uint32_t flags));
    // The action says how `options` is applied; keep what comes back through `previous` if the
    // port's old options must be restored later.
    NEX_PROC(PortOptions, "TDXPortPortOptions",
             NEXErrorHandle(NEXContainerHandle, TDXOptionsAction, uint32_t options, uint32_t* previous));
    NEX_PROC(GetColorConvertOptions, "TDXPortGetColorConvertOptions",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle* dictionary));
    NEX_PROC(SetColorConvertOptions, "TDXPortSetColorConvertOptions",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle dictionary));
    NEX_PROC(HasError, "TDXPortHasError", NEXErrorHandle(NEXContainerHandle, bool*));
};

struct TDXGStatePortMethods {
    static constexpr char kName[] = "TDXGStatePort";
    NEX_PROC(SetMatrix, "TDXGStatePortSetMatrix", NEXErrorHandle(NEXContainerHandle, const TDXMatrix&));
};

struct TDXRasterPortProcs {
    static constexpr char kName[] = "TDXRasterPortInterface";
    NEX_PROC(NewImagePort, "TDXRasterPortNewImagePort", NEXErrorHandle(NEXContainerHandle image, NEXContainerHandle*));
    NEX_PROC(GetImage, "TDXRasterPortGetImage", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle*));
    NEX_PROC(Erase, "TDXRasterPortErase", NEXErrorHandle(NEXContainerHandle));
    NEX_PROC(SetDstProfile, "TDXRasterPortSetDstProfile", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle));
};

/// What a display-list port keeps.
enum TDXRecordingOptions : uint32_t {
    /// The list may leave its images to the host's image cache.
    kTDXRecordWithoutImages = 0xD,
    // All four low bits. `kTDXRecordWithoutImages` is 0xD, binary 1101, so the two differ only in
    // bit 0x2.
    kTDXRecordEverything = 0xF,
};

struct TDXDisplayListPortProcs {
    static constexpr char kName[] = "TDXDisplayListPortInterface";
    NEX_PROC(NewPort, "TDXDisplayListPortNewPort",
             NEXErrorHandle(NEXContainerHandle stream, TDXRecordingOptions, NEXContainerHandle*));
    // Ports, lists and images all travel as `NEXContainerHandle`, so the compiler cannot tell them
    // apart; this is the test at run time.
    NEX_PROC(IsDisplayListPort, "TDXDisplayListPortIsDisplayListPort", NEXErrorHandle(NEXContainerHandle, bool*));
    NEX_PROC(GetDisplayList, "TDXDisplayListPortGetDisplayList",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle*));
    // The first handle here is the port that recorded. `TDXDisplayListProcs::PlayDisplayList` has
    // the same signature but takes the list itself, so a mix-up of the two still compiles.
    NEX_PROC(PlayDisplayList, "TDXDisplayListPortPlayDisplayList",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle target, NEXContainerHandle progress));
};

struct TDXDisplayListProcs {
    static constexpr char kName[] = "TDXDisplayListInterface";
    NEX_PROC(PlayDisplayList, "TDXDisplayListPlayDisplayList",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle target, NEXContainerHandle progress));
};

struct TDXMultiPlexPortProcs {
    static constexpr char kName[] = "TDXMultiPlexPortInterface";
    // Takes no port to begin with; destinations are added afterwards, one for each call of
    // `AppendPort`.
    NEX_PROC(NullPort, "TDXMultiPlexPortNullPort", NEXErrorHandle(NEXContainerHandle*));
    NEX_PROC(AppendPort, "TDXMultiPlexPortAppendPort", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle port));
};

/// Offered only by an engine that flattens transparency.
struct TDXFlatteningPortProcs {
    static constexpr char kName[] = "TDXFlatteningPortInterface";
    NEX_PROC(IsFlatteningPort, "TDXFlatteningPortIsFlatteningPort", NEXErrorHandle(NEXContainerHandle, bool*));
};

/// A pipeline is a row of segments, each of which changes what is drawn on its way into a port.
struct GPLineMgrProcs {
    // Make a manager, create and append the segments, and then install it in the port. Draw into
    // the `entrance` that the installation returns, since drawing sent straight to the port does
    // not pass through the segments.
    static constexpr char kName[] = "GPLineMgrInterface";
    NEX_PROC(NewMgr, "GPLineMgrNewMgr", NEXErrorHandle(NEXContainerHandle*));
    NEX_PROC(CreateStripOverprintSegment, "GPLineMgrCreateStripOverprintSegment", NEXErrorHandle(NEXContainerHandle*));
    NEX_PROC(AppendSegment, "GPLineMgrAppendSegment", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle segment));
    NEX_PROC(InstallInTDXPort, "GPLineMgrInstallInTDXPort",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle port, NEXContainerHandle* entrance));
};

enum class TDXGraphicType : int32_t { kDrawing = 0, kGroup = 1 };

struct TDXGraphicProcs {
    static constexpr char kName[] = "TDXGraphicInterface";
    NEX_PROC(GetType, "TDXGraphicGetType", NEXErrorHandle(NEXContainerHandle, TDXGraphicType*));
};

struct TDXGraphicGroupProcs {
    static constexpr char kName[] = "TDXGraphicGroupInterface";
    // The matrix belongs to the group and is given once, whereas `AddGraphic` takes port options
    // for each graphic.
    NEX_PROC(NewGraphicGroup, "TDXGraphicGroupNewGraphicGroup", NEXErrorHandle(const TDXMatrix&, NEXContainerHandle*));
    NEX_PROC(AddGraphic, "TDXGraphicGroupAddGraphic",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle graphic, uint32_t portOptions));
};
