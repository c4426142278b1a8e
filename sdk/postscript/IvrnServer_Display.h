#pragma once

#include "sdk/postscript/IvrnServer_Stream.h"
#include "sdk/postscript/VRNDisplayRecord.h"

/// Receives the comments of a parse. A non-zero status from any server operation stops the parse with that status.
class IvrnServer_Comment : public IqdfUnknown {
public:
    /// One comment line, ending in a line feed, in its place among the drawing. The stream is lent for the call.
    virtual VRNStatus Comment(IvrnServer_Stream* /*comment*/) { return kVRNSuccess; }
};

/// Receives the drawing of a parse; a server overrides what it cares about. Each `Begin` is matched by its `End`
/// unless the parse is stopped.
class IvrnServer_Display : public IvrnServer_Comment {
public:
    /// Brackets the whole parse; `End` also follows a parse that failed or was stopped.
    virtual VRNStatus Begin() { return kVRNSuccess; }
    virtual VRNStatus End() { return kVRNSuccess; }

    /// Brackets a graphics state: the clips made inside a group end with it. Every clip lies in a group.
    virtual VRNStatus BeginGroup() { return kVRNSuccess; }
    virtual VRNStatus EndGroup() { return kVRNSuccess; }

    /// Brackets records whose fields tell only part of them, such as an image with a mask of its own. Only the
    /// library's port server can draw those faithfully.
    virtual VRNStatus BeginNesting() { return kVRNSuccess; }
    virtual VRNStatus EndNesting() { return kVRNSuccess; }

    /// Brackets one path, text run or image; its segments or samples come between. The record lives until `EndRecord`.
    virtual VRNStatus BeginRecord(const VRNDisplayRecord& /*record*/) { return kVRNSuccess; }
    virtual VRNStatus EndRecord(const VRNDisplayRecord& /*record*/) { return kVRNSuccess; }

    /// The segments of the open path record; `ClosePath` carries the start of its subpath.
    virtual VRNStatus MoveTo(VRNPoint /*point*/) { return kVRNSuccess; }
    virtual VRNStatus LineTo(VRNPoint /*point*/) { return kVRNSuccess; }
    virtual VRNStatus CurveTo(VRNPoint /*control1*/, VRNPoint /*control2*/, VRNPoint /*end*/) { return kVRNSuccess; }
    virtual VRNStatus ClosePath(VRNPoint /*start*/) { return kVRNSuccess; }

    /// The next samples of the open image record, top row first, in a gray, RGB or CMYK space.
    virtual VRNStatus ImageData(uint32_t /*count*/, const uint8_t* /*bytes*/) { return kVRNSuccess; }
};

/// A display server that reads the samples of an image for itself, in the image's own colour space.
class IvrnServer_Display2 : public IvrnServer_Display {
public:
    static constexpr VRNInterfaceID kID = "e97c5c01-e63c-11d4-89bb-00b0d04856af";

    /// All samples of the open image record, in place of `ImageData`. The server may keep a reference to the stream.
    virtual VRNStatus ImageStream(IvrnServer_Stream* samples) = 0;
};
