#pragma once

#include "opiengine/OpiEngineContext.h"

/// Reads the context's input to its end: comments of interest go to their handlers, and all that these do not replace
/// goes to the output unchanged.
OpiCode OpiFilterInput(OpiEngineContext& context);
