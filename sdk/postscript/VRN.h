// sdk/postscript is the host's parsing library: it recognises EPS, PostScript and picture streams, interprets them
// and hands their comments and drawing to a server. Its objects keep a reference to whatever they are made from.
#pragma once

#include "sdk/postscript/IvrnDictionary.h"
#include "sdk/postscript/IvrnServer_Display.h"
#include "sdk/postscript/IvrnServer_Idle.h"

/// Names the format of a stream; all zeros names none.
using VRNFormatID = std::array<char, 16>;

/// The fonts that a parse may use.
class IvrnFontServer : public IqdfUnknown {};

/// The setting that parsers work in.
class IvrnContext : public IqdfUnknown {};

/// The part of PostScript space that is drawn.
class IvrnPage : public IqdfUnknown {};

class IvrnParser : public IqdfUnknown {
public:
    /// Puts the parser's parameter records, with their defaults, into the dictionary.
    virtual VRNStatus GetDefaultParams(IvrnDictionary& params) = 0;
    /// Hands the whole stream to the server. After an error in the stream, what was drawn before it has been handed on.
    virtual VRNStatus Parse(IvrnDictionary& params, IvrnServer_Stream& stream) = 0;
};

enum class VRNContextMode { kCommentsOnly = 1, kParse = 2 };

using VRNProgressProc = void (*)(uint64_t done, uint64_t total);

/// A stream over the first `length` bytes of an engine positionable stream; empty when the handle is none.
VRNPtr<IvrnServer_Stream> VRNNewStream(NEXContainerHandle engineStream, uint32_t length);

/// The PostScript of a file in the illustration product's own format; empty when the stream holds none.
VRNPtr<IvrnServer_Stream> VRNDeriveStream(IvrnContext& context, IvrnServer_Stream& stream);

/// As `VRNDeriveStream`; the dictionary receives a `VRNProcSet` for each procset that the file needs.
VRNPtr<IvrnServer_Stream> VRNDeriveStreamEx(IvrnContext& context, IvrnServer_Stream& stream, IvrnDictionary& procSets);

/// The composite of a DCS file, without the plates that follow it; empty when the stream holds no PostScript.
VRNPtr<IvrnServer_Stream> VRNFilterStream(IvrnServer_Stream& stream);

/// An empty dictionary; this cannot fail.
VRNPtr<IvrnDictionary> VRNNewDictionary();

/// Finds the format, and the kind, creator and page count as far as the stream states them; `progress` may be null.
VRNStatus VRNRecognizeEx(IvrnServer_Stream& stream, VRNFormatID& format, IvrnDictionary& info,
                         VRNProgressProc progress);

/// Finds the format, the flags and the bounding box, which is all zeros when the stream states none.
VRNStatus VRNGetStreamInfo(IvrnServer_Stream& stream, VRNFormatID& format, IvrnDictionary& info);

/// A font server over a font set of the font engine, which may be null.
VRNPtr<IvrnFontServer> VRNNewFontServer(NEXContainerHandle fontSet);

/// A context for parsing, or for reading comments alone; empty without a font server.
VRNPtr<IvrnContext> VRNNewContext(IvrnFontServer* fontServer, VRNContextMode mode);

/// A context without fonts, enough to derive streams and read comments.
VRNPtr<IvrnContext> VRNNewPlainContext();

/// An idle server that never cancels.
VRNPtr<IvrnServer_Idle> VRNNewIdleServer();

/// A page between two opposite corners, in any order; empty when a value is not finite.
VRNPtr<IvrnPage> VRNNewPage(const VRNBox& bounds, float resolution);

/// Makes the parser of a format; `kVRNBadParam` for an unknown format or a null argument.
VRNStatus VRNNewParser(const VRNFormatID& format, IvrnContext* context, IvrnServer_Idle* idle, IvrnPage* page,
                       IvrnServer_Display* server, VRNPtr<IvrnParser>& parser);

/// A server that draws into an engine port, whose current space is taken as default PostScript space. It offers
/// `IvrnServer_Display2`. Empty when the handle is no port.
VRNPtr<IvrnServer_Display> VRNNewPortServer(NEXContainerHandle port);

/// The engine colour space of a description, lent; `kVRNNoItem` when it has none.
VRNStatus VRNGetEngineObject(const VRNColorDescription& color, NEXContainerHandle& object);
