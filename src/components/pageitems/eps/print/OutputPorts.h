#pragma once

#include "sdk/drawing/GraphicsData.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/print/PrintID.h"

/// Whether the drawing goes to a printer, a proof or an export, and not to a screen or a cache.
inline bool FeedsOutput(const GraphicsData* data)
{
    const InterfacePtr<IEnginePortAccess> engine(data->GetGraphicsPort());
    return data->GetSettings().isPrinter || data->GetSettings().isProof || data->IsExporting() ||
           (engine && engine->GetKind() == PortKind::kEnginePrinter) ||
           HasInterface(data->GetGraphicsPort(), IID_IPRINTDATA);
}
