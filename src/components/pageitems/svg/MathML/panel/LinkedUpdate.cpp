/*
 * Carries out the panel's change of font size or colour on the math items of the front document.
 * LogPanelUpdate picks the name of the undo step and logs the use. In between, the targets get
 * their new renderings and applied colours, then the pages of the changed items are refreshed, and
 * at the end the observers of the math defaults are told.
 */
#include "components/pageitems/svg/MathML/panel/LinkedUpdate.h"

#include "components/pageitems/svg/MathML/IMathMLAppliedColorData.h"
#include "components/pageitems/svg/MathML/IMathMLUtils.h"
#include "components/pageitems/svg/MathML/MathEditing.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/images/IImageCache.h"
#include "sdk/math/IMathPanelUtils.h"
#include "sdk/math/MathHostServices.h"
#include "sdk/objects/ISubject.h"
#include "sdk/session/UsageLogging.h"

#include <set>

using namespace PanelEvent;

namespace {

void StoreAppliedColor(const UIDRef& item, const LinkedTarget& target)
{
    const InterfacePtr<IMathMLAppliedColorData> applied(item);
    if (target.swatch)
        applied->SetSwatchUID(UID(*target.swatch));
    // A given tint is stored. Swatch 0 without a tint sets the tint back to full, while any other
    // swatch without a tint, or no swatch at all, keeps the old one.
    if (target.tint || target.swatch == 0)
        applied->SetTint(target.tint.value_or(IMathMLAppliedColorData::kFullTint));
}

/// Drops what the host has kept of the page's looks.
void RefreshPageOf(const UIDRef& item)
{
    const UIDRef page = GetPageOf(item);
    // An item that lies on no page has nothing to refresh.
    if (!page)
        return;
    QuerySession<IImageCache>()->Purge(page);
    if (const InterfacePtr<IPageThumbnail> thumbnail{page})
        thumbnail->Invalidate();
    if (const auto changedPages = QueryDocument<IChangedPageList>(page.GetDataBase()))
        changedPages->AddPage(page.GetUID());
}

void UpdateTargets(IDataBase* database, const std::vector<LinkedTarget>& targets)
{
    const auto panel = UtilsBoss::QueryUtils<IMathPanelUtils>();
    // A set, so that an item named by several targets is refreshed once, after all renderings are
    // in place.
    std::set<UIDRef> changed;
    for (const LinkedTarget& target : targets) {
        const UIDRef item(database, UID(target.item));
        if (!QueryMathMLUtils()->IsMathItem(item))
            continue;
        if (panel) {
            changed.insert(item);
            panel->OnLinkedElementUpdate(item, target.rendering);
        }
        StoreAppliedColor(item, target);
    }
    for (const UIDRef& item : changed)
        RefreshPageOf(item);
}

void ApplyLinkedUpdate(const LinkedUpdate& update, const XoString& name)
{
    IDataBase* database = GetFrontDataBase();
    if (!database)
        return;
    // A sequence without changes makes no undo step.
    const ScopedSequence sequence(name);
    UpdateTargets(database, update.targets);
    // Sends the same class and interface ID as SetMathMLPropsDefaultsCmd, but with the utils as
    // the last argument, so an observer cannot count on finding a command there.
    QuerySession<ISubject>()->Change(kSetMathMLPropsDefaultsCmdBoss, IID_IMATHMLPROPSDEFAULTS,
                                     QueryMathMLUtils().get());
}

} // namespace

void LogPanelUpdate(const LinkedUpdate& update)
{
    const bool isColor = update.kind == LinkedUpdate::kColor;
    ApplyLinkedUpdate(update, isColor ? kUpdateColorName : kUpdateFontSizeName);
    QueryMathMLUtils()->LogUsageEvent({"Creation", "MathML", "apply", isColor ? "color" : "font-size"});
}
