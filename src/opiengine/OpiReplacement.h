// Writing a file in place of the reference to it. A replacement opens a `save` that stays open while the dispatcher
// passes over the proxy.
#pragma once

#include "opiengine/Opi13Record.h"
#include "opiengine/Opi20Record.h"

/// For a reference that does not say where the image goes: it is drawn at its own size.
OpiCode OpiWriteReplacement(OpiEngineContext& context, const OpiImageFileRecord& file);
OpiCode OpiWriteOpi13Replacement(OpiEngineContext& context, const OpiImageFileRecord& file, Opi13Record& record);
OpiCode OpiWriteOpi20Replacement(OpiEngineContext& context, const OpiImageFileRecord& file, const Opi20Record& record);

/// Closes the comments and puts both stacks and the graphics state back as they were.
OpiCode OpiCloseReplacement(OpiEngineContext& context);
