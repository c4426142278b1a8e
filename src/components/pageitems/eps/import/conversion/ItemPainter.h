#pragma once

#include "components/pageitems/eps/import/conversion/StrokeBatch.h"
#include "sdk/document/GraphicAttributes.h"

/// Gives the items of a conversion the paints and pens of their records, as swatches and graphic attributes.
class ItemPainter {
public:
    /// `toDocument` maps PostScript space to the coordinates that the items are made in.
    ItemPainter(IDataBase* database, const XoMatrix& toDocument);

    /// Paints a path or a text item, which is still in nothing. Its pen follows by `Flush` at the latest.
    void ApplyPaintAndStroke(const UIDRef& item, const VRNDisplayRecord& record);
    /// Gives an image mask its colour. It may go without: a failure is cleared.
    void PaintMask(const UIDRef& item, const VRNDisplayRecord& record) const;
    void Flush();

private:
    /// Nothing when no swatch can be made.
    std::optional<GraphicAttributes::Paint> ConvertPaintToSwatch(const VRNPaint& paint) const;
    void FlushPathDefaults();

    IDataBase* const fDataBase;
    const XoMatrix fToDocument;
    StrokeBatch fTexts;
    StrokeBatch fPaths;
    UIDList fAllPaths;
};
