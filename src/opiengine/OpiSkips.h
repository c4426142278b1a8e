// The ways of passing over what belongs to a comment. Each moves the window's position on and answers whether it
// reached the end; when not, it is called again for the next window.
#pragma once

#include "opiengine/OpiEngineContext.h"

/// The comment's own line.
bool OpiSkipLine(OpiEngineContext& context);
/// Through the "%%EndObject" line that closes the next "%%BeginObject".
bool OpiSkipObjectBlock(OpiEngineContext& context);
/// Through the block's "%%EndOPI" line and the "%%EndObject" lines right after it.
bool OpiSkipOpi20Block(OpiEngineContext& context);
/// Through the block's "%%EndBinary" line and an "end" line right after it.
bool OpiSkipCompFileBlock(OpiEngineContext& context);
/// Up to the next "%%EOF".
bool OpiSkipDocument(OpiEngineContext& context);
/// Up to the next "%%EOF" or through the next "%%EndDocument" line, whichever comes first.
bool OpiSkipEmbeddedDocument(OpiEngineContext& context);
