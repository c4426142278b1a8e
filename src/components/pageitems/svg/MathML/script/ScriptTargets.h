// script lets scripts make math items, and read and change their text, size and colour.
#pragma once

#include "sdk/document/DocumentID.h"
#include "sdk/script/IScriptUtils.h"

/// A document stands for its defaults; every other target is taken for a math item.
inline bool IsDocument(const IXoUnknown* target)
{
    return GetClass(target) == kDocumentBoss;
}

/// Whether the sender hands over finished data, as the math panel does, so that nothing is to be typeset.
inline bool RestoresStoredData(const IScriptRequestData* request)
{
    return ScriptUtils()->RestoresStoredData(request->GetRequestContext());
}
