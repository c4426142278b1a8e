#pragma once

#include "components/pageitems/eps/print/GenericEPSImageClient.h"
#include "enginebinding/PrintServices.h"

class EPSShape;

/// The engine's way back to an EPS item. It offers the item's OPI object, and no resources or fonts: those go with the
/// PostScript, when the item is played.
class EPSItemTDXEPSClient final : public GenericEPSImageClient {
public:
    EPSItemTDXEPSClient(EPSShape& shape, GraphicsData* data, int32_t flags);

    bool ExamineArtwork(uint32_t*) override { return false; }
    uint32_t GetInjectionType(uint32_t*) override { return kTDXNoEPSInjection; }
    CTDXPrintPSResInfoClient GetEPSResourceServer() override { return {}; }
    CNEXContainerRef GetOPI() override;
    CNEXSimpleStream GetFontPSStream(NEXContainerHandle) override { return {}; }
    void InjectEPSContent(CNEXSimpleStream&, void*) override {}

private:
    bool DrawItem(GraphicsData* data, int32_t flags, bool asArtwork) override;

    CTDXOPI fOPI;
};

/// Fills the whole points that hold the mapped bounds with a paint through which the engine plays the item.
void DrawThroughEPSClient(EPSShape& shape, const CTDXPort& port, GraphicsData* data, int32_t flags,
                          const XoRect& bounds, const XoMatrix& matrix);
