// The engine's SVG renderer. No two calls into renderers may overlap.
#pragma once

#include "sdk/engine/NEXProc.h"

#include <set>
#include <string>

/// The class name of a renderer.
inline constexpr char kSVGTdxClass[] = "ZSVGTdx";

/// The start of a client's record, through which the renderer reads a document.
struct SVGTdxStream {
    enum Mode : int32_t {
        /// Reads up to `count` bytes and sets `count` to how many came.
        kRead = 0,
        /// Moves `count` bytes on.
        kSkip = 2
    };

    void (*readSeek)(SVGTdxStream* stream, Mode mode, void* buffer, uint64_t* count);
};

/// Points in 16.16 fixed point; y grows upwards.
struct SVGTdxFixedRect {
    static constexpr double kOne = 65536;

    int32_t xMin = 0;
    int32_t yMin = 0;
    int32_t xMax = 0;
    int32_t yMax = 0;
};

enum class SVGTdxWarning : int32_t { kUnavailableFont = 1 };

struct SVGTdxNewClassProcs {
    static constexpr char kName[] = "SVGTdxNewClassInterface";
    NEX_PROC(NewSVGTdx, "NewSVGTdx", NEXErrorHandle(NEXContainerHandle*));
};

struct SVGTdxMethods {
    static constexpr char kName[] = "SVGTdx";
    /// Reads and parses `size` bytes of uncompressed SVG; data that is none, or is too much work, is no error.
    NEX_PROC(Open, "SVGTdxOpen", NEXErrorHandle(NEXContainerHandle, SVGTdxStream*, uint64_t size, bool* opened));
    NEX_PROC(SetFontSet, "SVGTdxSetFontSet", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle fontSet));
    NEX_PROC(GetDocBounds, "SVGTdxGetDocBounds", NEXErrorHandle(NEXContainerHandle, SVGTdxFixedRect*));
    /// Draws the document inside its bounds, upright for a port whose y grows upwards.
    NEX_PROC(Render, "SVGTdxRender", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle port));
    NEX_PROC(HasWarningOfType, "SVGTdxHasWarningOfType", NEXErrorHandle(NEXContainerHandle, SVGTdxWarning, bool*));
    NEX_PROC(Close, "SVGTdxClose", NEXErrorHandle(NEXContainerHandle));
    /// The font families of the document's text, in UTF-8.
    NEX_PROC(GetFontList, "SVGTdxGetFontList", NEXErrorHandle(NEXContainerHandle, std::set<std::string>*));
    NEX_PROC(HasTransparency, "SVGTdxHasTransparency", NEXErrorHandle(NEXContainerHandle, bool*));
};
