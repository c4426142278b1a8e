#pragma once

#include "opiengine/OpiFileObject.h"

/// Filters an included file's section through a context of its own, which shares this run's output, host and files.
OpiCode OpiRunNested(OpiEngineContext& context, OpiFileObject& object, const char* path);
