#pragma once

#include "components/pageitems/eps/text/EPSTextRecord.h"

class IDataBase;
class IGraphicsPort;

/// Shows a run in one of the `kTDXText` modes. Nothing happens when the document lacks its font.
void DrawTextRun(IGraphicsPort* port, IDataBase* document, const EPSTextRecord& record, uint32_t mode);
