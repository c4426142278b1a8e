#pragma once

#include "sdk/script/IScriptRequestData.h"

/// Makes a math item from a request's MathML, page, layer and position, and hands it back through the request. A
/// sender that restores stored data gets an item without SVG in the frame `parent`. Only the create method may leave
/// out page, layer and position.
ErrorCode CreateRequestedMathItem(ScriptID method, IScriptRequestData* request, IScript* parent);
