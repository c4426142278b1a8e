// host/postscript is the parsing library of sdk/postscript. A format draws a stream into a port, PostScript by way of
// a Ghostscript child, and that port turns the drawing into records for the caller's server.
#pragma once

#include "host/postscript/StreamInfo.h"
#include "sdk/postscript/VRN.h"

class RecordPort;

/// What a format needs to know to draw a stream.
struct DrawRequest {
    std::string_view bytes;
    /// With its corners in order.
    VRNBox page;
    /// Stands in for missing fonts; may be empty.
    std::string defaultFont;
};

/// One kind of stream that the library reads. A new one is a row in `AllFormats`.
class GraphicFormat {
public:
    virtual ~GraphicFormat() = default;

    /// At most 15 characters, which make the format's ID.
    virtual std::string_view Name() const = 0;
    /// What the bytes say about themselves; nothing when they are of another format.
    virtual std::optional<StreamInfo> Describe(std::string_view bytes) const = 0;
    /// The same from a stream's first bytes; nothing as well when later ones could change the answer.
    virtual std::optional<StreamInfo> DescribeStart(std::string_view /*start*/) const { return std::nullopt; }
    /// Draws in default PostScript space (points, y upwards), the space of the described bounds. Calls the port's
    /// `Poll` now and then and stops when that fails. May throw `GraphicsError`.
    virtual VRNStatus Draw(const DrawRequest& request, RecordPort& port) const = 0;
    /// Hands the port the comments alone; most formats have none.
    virtual void ReadComments(std::string_view /*bytes*/, RecordPort& /*port*/) const {}

    VRNFormatID ID() const;
};

/// The formats, in the order in which a stream is offered to them.
std::span<const GraphicFormat* const> AllFormats();
