#pragma once

#include "enginebinding/PrintServices.h"
#include "opiengine/glue/OpiHostData.h"

class GraphicsData;
class IXoUnknown;

/// Filters an item's PostScript, or for a DCS item the file that `opi` names, into the print output of `host`.
/// Answers the engine's code; what the user was told of it is noted in `host`.
OpiCode RunOpiEngine(const IXoUnknown* item, const GraphicsData* data, OpiHostData& host, const CTDXOPI& opi);
