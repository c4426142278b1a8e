#pragma once

#include "sdk/sources/DocumentFiles.h"

/// Opens a private copy of a document and has the host make it ready. Null on failure, which is the global error.
InterfacePtr<IDocument> OpenPrivateCopy(const PWFile& file, Vq::UIFlags uiFlags);

/// Closes such a copy at once, whatever error is set; that error stays.
void ClosePrivateCopy(const UIDRef& document);
