// The handlers of the comments that the engine acts on. Each runs with its comment at the window's position; the
// comment and what belongs to it pass through unless the handler turns the output off.
#pragma once

#include "opiengine/OpiEngineContext.h"

#include <optional>

/// Keeps the stream's bounding box.
OpiCode OpiHandleBoundingBox(OpiEngineContext& context);
/// Takes the plate from pre-separated PostScript, in an outer run only.
OpiCode OpiHandlePlateColor(OpiEngineContext& context);

/// These put a font or a file in place of the comment's line.
OpiCode OpiHandleIncludeFont(OpiEngineContext& context);
OpiCode OpiHandleIncludeFile(OpiEngineContext& context);
OpiCode OpiHandleTrapFile(OpiEngineContext& context);

/// These put an image in place of its proxy, each for one convention of referring to it.
OpiCode OpiHandleOpi13(OpiEngineContext& context);
OpiCode OpiHandleOpi20(OpiEngineContext& context);
OpiCode OpiHandlePSImage(OpiEngineContext& context);
OpiCode OpiHandleCompFile(OpiEngineContext& context);
OpiCode OpiHandleHelios(OpiEngineContext& context);

/// The rest of the line after its first token; nothing when it is longer than `maxLength` or the line does not end.
std::optional<std::string_view> OpiBoundedValue(std::string_view text, size_t maxLength);

/// The four numbers after a bounding-box keyword; one that is no number reads as 0.
OpiBox OpiParseBox(std::string_view comment);
