#pragma once

#include "rxe/RastronixEPSReader.h"
#include "rxe/glue/IRastronixEPSImageData.h"

class IXoStream;

/// A counted reference to a reader. Whatever takes one does nothing, or answers nothing, when it is empty.
using RastronixReaderRef = RXE::Ref<RXE::RastronixEPSReader>;

/// A reader that keeps the stream and moves its position; empty on failure. Plate files are looked for beside `path`.
RastronixReaderRef OpenRastronixEPSReader(IXoStream* stream, const XoString& path, bool acceptCIEBased = false,
                                          RastronixOpenCode* code = nullptr);

/// The path of a stream's file; empty when it has none.
XoString GetStreamPath(const IXoStream* stream);
