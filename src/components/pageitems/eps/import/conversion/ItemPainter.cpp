/*
 * Turns the paints of display records into swatches and applies them to the items. Fill and stroke
 * paints are applied at once, item by item, while the pens wait in two batches until a differing
 * pen or `Flush` sends them. A conversion has to end with `Flush`, or the last run of a batch
 * stays without its pen.
 */
#include "components/pageitems/eps/import/conversion/ItemPainter.h"

#include "components/pageitems/eps/import/ConvertVRNPaint.h"
#include "components/pageitems/eps/import/conversion/RecordGeometry.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/IPaintUtils.h"
#include "sdk/swatches/Swatch.h"

namespace {

ErrorCode Apply(const UIDList& items, const GraphicAttributes& attributes)
{
    return UtilsBoss::QueryUtils<IGraphicAttributeUtils>()->Apply(items, attributes);
}

} // namespace

// A solid stroke gets the dash list {0} on a text and an empty one on a path, so the two kinds
// need batches of their own.
ItemPainter::ItemPainter(IDataBase* database, const XoMatrix& toDocument)
    : fDataBase(database), fToDocument(toDocument), fTexts(database, {0}), fPaths(database, {}), fAllPaths(database)
{
}

std::optional<GraphicAttributes::Paint> ItemPainter::ConvertPaintToSwatch(const VRNPaint& paint) const
{
    const auto utils = UtilsBoss::QueryUtils<IPaintUtils>();
    const CTDXPaint converted = ConvertVRNPaint(paint);
    XoMatrix placement = fToDocument;
    // A shading's own matrix goes before the mapping to the document, unless the swatch keeps that
    // matrix itself.
    if (paint.shading && !utils->SwatchKeepsMatrix(converted.Get()))
        placement.PreConcat(FromVRN(paint.shading->matrix));
    const GraphicAttributes::Paint found = utils->FindOrAddSwatch(fDataBase, converted.Get(), placement);
    return found.swatch ? std::optional(found) : std::nullopt;
}

void ItemPainter::ApplyPaintAndStroke(const UIDRef& item, const VRNDisplayRecord& record)
{
    // A missing fill or stroke is set to the None swatch, while a paint that gives no swatch
    // leaves its field empty.
    const GraphicAttributes::Paint none{QueryPreferences<ISwatchList>(fDataBase)->GetNoneSwatchUID()};
    Apply(item, {.fill = record.HasFill() ? ConvertPaintToSwatch(record.fill) : none,
                 .stroke = record.HasStroke() ? ConvertPaintToSwatch(record.stroke) : none,
                 .evenOdd = record.evenOdd});

    const bool isPath = record.Kind() == VRNRecordKind::kPath;
    (isPath ? fPaths : fTexts).Add(item.GetUID(), StrokeAttributeSet::Of(record));
    if (isPath)
        fAllPaths.Append(item.GetUID());
}

void ItemPainter::PaintMask(const UIDRef& item, const VRNDisplayRecord& record) const
{
    const std::optional<GraphicAttributes::Paint> paint = ConvertPaintToSwatch(record.fill);
    // An error that already stands skips this `Apply` and is kept; the reset drops just the
    // failure of the call itself.
    if (paint && !ErrorUtils::HasError() && Apply(item, {.fill = paint}) != kSuccess)
        ErrorUtils::XoSetGlobalErrorCode(kSuccess);
}

void ItemPainter::Flush()
{
    fTexts.Flush();
    fPaths.Flush();
    FlushPathDefaults();
}

void ItemPainter::FlushPathDefaults()
{
    // A new path has the document's default ornaments, and PostScript knows none.
    if (!fAllPaths.IsEmpty())
        Apply(fAllPaths, {.ornaments = GraphicAttributes::Ornaments()});
    fAllPaths.Clear();
}
