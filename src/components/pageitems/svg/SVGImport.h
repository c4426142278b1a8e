#pragma once

#include "sdk/placing/IImportProvider.h"

/// Makes an SVG item, which is in nothing, of a stream of plain or compressed SVG. After a failure or a cancel, which
/// are the global error, no item remains.
UIDRef ImportSVG(IDataBase* database, IXoStream* stream, Vq::UIFlags uiFlags);
