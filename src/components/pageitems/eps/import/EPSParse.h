// Drives the parsing library over a host stream.
#pragma once

#include "components/pageitems/eps/import/ParserSetUp.h"

class EPSServer_Preflight;

struct EPSStreamInfo {
    VRNFormatID format{};
    /// 0, 0, 1, 1 when the stream states none.
    VRNBox bounds;
    uint32_t psFlags = 0;
};

struct EPSParseOptions {
    /// The font engine's font set.
    NEXContainerHandle fontSet = nullptr;
    float resolution = 72;
    /// Whether the user sees a progress bar and can cancel. With `kVRNFlagPreview` the bar is left out.
    bool showProgress = false;
    /// Names the file in the progress text when the parsed stream has none; may be null.
    IXoStream* nameSource = nullptr;
    ParserOptions parser = {};
    /// Where wanted, receives the interpreter's own words for an error in the PostScript ("undefined: foo"), or
    /// nothing when the parse does not tell them.
    std::string* interpreterError = nullptr;
};

/// Learns a stream's format, flags and bounding box, and leaves its position as it was.
VRNStatus GetEPSStreamInfo(IXoStream* stream, EPSStreamInfo& info);

/// Parses the stream into the server; `kVRNCannotParse` when the library's objects cannot be made.
VRNStatus ParseEPSStream(const EPSStreamInfo& info, IvrnServer_Display& server, IXoStream* stream,
                         const EPSParseOptions& options);

/// Parses the stream into the counting server, and rewinds it.
VRNStatus PreflightEPSStream(EPSServer_Preflight& server, IXoStream* stream);
