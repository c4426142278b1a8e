/*
 * Reads the pen and overprint settings out of display records and applies them to items in runs,
 * so that neighbours with equal settings share one command. `Add` holds items back while the
 * settings stay equal and flushes when they change; the owner has to call `Flush` after the last
 * item.
 */
#include "components/pageitems/eps/import/conversion/StrokeBatch.h"

#include "sdk/document/GraphicAttributes.h"
#include "sdk/session/ISession.h"

StrokeAttributeSet StrokeAttributeSet::Of(const VRNDisplayRecord& record)
{
    // The flag counts only together with a fill, so that it does not split a run over a record
    // that fills nothing.
    const bool fillOverprint = record.HasFill() && record.fillOverprint;
    if (!record.HasStroke())
        return {.fillOverprint = fillOverprint};
    const VRNStrokeStyle& pen = record.strokeStyle;
    // The count is cut to the size of the array, which keeps the end of the copied range inside
    // it.
    const size_t dashCount = std::min<size_t>(pen.dashCount, pen.dashes.size());
    return {.miterLimit = pen.miterLimit,
            .width = pen.width,
            .cap = static_cast<int32_t>(pen.cap),
            .join = static_cast<int32_t>(pen.join),
            .fillOverprint = fillOverprint,
            .strokeOverprint = record.strokeOverprint,
            .dashPhase = pen.dashPhase,
            .dashes = {pen.dashes.begin(), pen.dashes.begin() + dashCount}};
}

bool StrokeAttributeSet::operator==(const StrokeAttributeSet& other) const
{
    // Numbers are compared within a tolerance. Dash lists must also have the same length, since
    // `std::equal` is given both ends.
    return NearlyEqual(miterLimit, other.miterLimit) && NearlyEqual(width, other.width) && cap == other.cap &&
           join == other.join && fillOverprint == other.fillOverprint && strokeOverprint == other.strokeOverprint &&
           NearlyEqual(dashPhase, other.dashPhase) &&
           std::equal(dashes.begin(), dashes.end(), other.dashes.begin(), other.dashes.end(), NearlyEqual);
}

StrokeBatch::StrokeBatch(IDataBase* database, std::vector<XoReal> solidDashes)
    : fSolidDashes(std::move(solidDashes)), fItems(database)
{
}

void StrokeBatch::Add(UID item, const StrokeAttributeSet& attributes)
{
    // The waiting items have to go out before `fAttributes` is replaced, or they would get the new
    // item's settings. On the first `Add` none are waiting, and the flush does nothing.
    if (attributes != fAttributes)
        Flush();
    fAttributes = attributes;
    fItems.Append(item);
}

void StrokeBatch::Flush()
{
    if (fItems.IsEmpty())
        return;
    const bool isSolid = fAttributes.dashes.empty();
    const GraphicAttributes attributes{.lineWidth = fAttributes.width,
                                       .miterLimit = fAttributes.miterLimit,
                                       .fillOverprint = fAttributes.fillOverprint,
                                       .strokeOverprint = fAttributes.strokeOverprint,
                                       .lineCap = fAttributes.cap,
                                       .lineJoin = fAttributes.join,
                                       .gapTint = -1,
                                       .strokeType = isSolid ? kSolidStrokeType : kDashedStrokeType,
                                       .dashes = isSolid ? fSolidDashes : fAttributes.dashes};
    UtilsBoss::QueryUtils<IGraphicAttributeUtils>()->Apply(fItems, attributes);
    fItems.Clear();
}
