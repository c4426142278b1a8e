/*
 * Answers which conditions hold for a comment and carries the scan across ends of lines, headers
 * and nested documents. BeginDocument and EndDocument move the level that NotePlates marks, while
 * Allows and EndHeader read those marks back.
 */
#include "components/pageitems/eps/dsc/scanner/ScanContext.h"

#include "components/pageitems/eps/dsc/scanner/PlateFlagID.h"

#include <utility>

namespace dsc {

bool ScanContext::Allows(uint8_t conditions) const
{
    // A condition that was not asked for counts as met, so kAlways, which has no bits, passes in
    // every state.
    const auto meets = [conditions](Condition condition, bool holds) { return holds || !(conditions & condition); };
    return meets(kTopLevel, documentLevel == 0) && meets(kDetails, options.details) &&
           meets(kInkColors, options.inkColors) && meets(kOPI, options.opi) && meets(kOutsideOPI13, !inOPI13Image) &&
           meets(kOutsideOPI20, !inOPI20Image) && meets(kOutermostPlates, !OuterDocumentHasPlates()) &&
           meets(kOutsidePages, !inPages);
}

void ScanContext::KeepName(std::string_view text)
{
    constexpr size_t kLongestName = 16383;
    name = text.substr(0, kLongestName);
}

void ScanContext::EndLine(State continued)
{
    continuedState = continued;
    state = State::kLineStart;
}

void ScanContext::EndHeader(bool readOnForCreator)
{
    if (HasPlates())
        handler.EndOfPlateComments(plateCount, std::exchange(plateFlags, 0));
    if (options.opi || readOnForCreator)
        return;
    // Deferred values send the input to the trailer once; if a header ends again, the flag is
    // already set and the scan simply reads on.
    if (!valuesDeferred)
        stopped = true;
    else if (!std::exchange(trailerSearched, true))
        input.SearchTrailer();
}

void ScanContext::BeginDocument()
{
    if (++documentLevel < kTrackedLevels)
        levelHasPlates.reset(documentLevel);
    if (!(plateFlags & kHasDCSPlatesFlag))
        plateCount = 0;
}

void ScanContext::EndDocument()
{
    if (documentLevel == 0)
        return;
    if (HasPlates())
        handler.OnEndEmbeddedDocument();
    --documentLevel;
}

void ScanContext::NotePlates(uint16_t flags)
{
    plateFlags |= kHasDCSPlatesFlag | flags;
    if (documentLevel < kTrackedLevels)
        levelHasPlates.set(documentLevel);
}

// At level 2 the shift is 98, which leaves only the marks of levels 0 and 1, now at bits 98 and
// 99.
bool ScanContext::OuterDocumentHasPlates() const
{
    // The shift drops the flags of this level and of those inside it.
    return documentLevel <= kTrackedLevels && (levelHasPlates << (kTrackedLevels - documentLevel)).any();
}

} // namespace dsc
