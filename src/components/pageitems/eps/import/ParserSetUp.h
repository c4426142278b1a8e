// The steps that every use of the parsing library shares.
#pragma once

#include "sdk/postscript/VRN.h"

#include <optional>

class IXoStream;

/// A library stream over a host stream, which the caller keeps alive; over all of it unless a length is given. Empty
/// when it cannot be made or is too long for the library.
VRNPtr<IvrnServer_Stream> NewLibraryStream(IXoStream* stream, std::optional<uint32_t> length = std::nullopt);

/// The stream that the PostScript flags call for: a derived one, a filtered one or `stream` itself. Empty on failure,
/// and for an empty `stream`.
VRNPtr<IvrnServer_Stream> ChooseStreamToParse(IvrnContext& context, const VRNPtr<IvrnServer_Stream>& stream,
                                              uint32_t psFlags);

struct ParserOptions {
    /// Whether the server makes items of the text, and so needs it told as fonts and strings.
    bool describeText = false;
    /// Whether the drawing is wanted for separate plates.
    bool forPlates = false;
};

/// The parser's default parameters with the plug-in's choices and its default font.
VRNPtr<IvrnDictionary> NewParserParams(IvrnParser& parser, const ParserOptions& options);
