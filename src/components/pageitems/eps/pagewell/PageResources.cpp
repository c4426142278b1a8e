// The stages of an import that bring over what the page uses: layers, links, fonts and inks.
#include "components/pageitems/eps/model/StoredReference.h"
#include "components/pageitems/eps/pagewell/IImportDocUtils.h"
#include "components/pageitems/eps/pagewell/NestedLinks.h"
#include "components/pageitems/eps/pagewell/PageImport.h"
#include "enginebinding/Glyphane.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/PageItemData.h"
#include "sdk/sources/PageUsage.h"

namespace {

/// Carries the user's choices over to the layers that the source has now, and notes in the flags how that went.
void KeepLayerChoices(LayerOptions& fresh, const LayerOptions& earlier)
{
    const bool keepsChoices = earlier.mode == LayerOptions::kKeepChoices;
    // The earlier flags are the starting point, so the bits set below are added to them and
    // kChoicesPinned is still there at the next refresh.
    fresh.flags = earlier.flags;
    // When the source no longer has the earlier layers there is nothing to reconcile, and the
    // fresh state stands. The loss is flagged only if the mode asked for the choices to be kept.
    if (!fresh.HasLayersOf(earlier)) {
        if (keepsChoices)
            fresh.flags |= LayerOptions::kChoicesLost;
    } else if (keepsChoices || (earlier.flags & LayerOptions::kChoicesPinned)) {
        // The session preference can overrule the item's choices. The layers then follow the
        // source, and a difference is expected and not flagged.
        const bool isOverruled = GetData<ILayerOverridePrefs>(QuerySessionPreferences<ILayerOverridePrefs>());
        const bool differ =
            fresh.Reconcile(earlier, isOverruled ? LayerOptions::kFollowSource : LayerOptions::kKeepChoices);
        if (keepsChoices && differ && !isOverruled)
            fresh.flags |= LayerOptions::kChoicesDiffer;
    }
}

InterfacePtr<ILink> LinkItemToSource(const PageImport& import)
{
    RecordImportOf(import.item);
    const auto facade = QueryDocument<ILinkFacade>(import.GetTarget());
    const auto manager = QueryDocument<ILinkManager>(import.GetTarget());
    // A null answer makes GatherSourceLinksAndFonts set kCancel.
    if (!facade || !manager)
        return nullptr;
    return manager->QueryLink(facade->CreateLink(ILink::kImport, kPlacingLinkClient, import.item.GetUID(), import.uri));
}

ErrorCode CopyNestedLinks(const PageImport& import, const IPageUsage& usage, ILink* link)
{
    // All items are offered first and copied afterwards in one call. An item refused as circular
    // therefore ends the stage before CopyAsChildrenOf has run.
    NestedLinks nested(import.page.GetDataBase(), import.GetTarget());
    for (const UID item : usage.GetLinkedItems()) {
        if (!nested.AddItem(item))
            return ErrorUtils::SetFirstError(kCircularNestingError,
                                             Translated("kCircularNestingError2", {import.source->GetName()}));
    }
    const ErrorCode error = nested.CopyAsChildrenOf(link);
    return error == kSuccess ? kSuccess : ErrorUtils::SetFirstError(error);
}

/// Both lists are stored from the last font to the first.
void StoreFontNames(const UIDRef& item, const IPageUsage& usage)
{
    // Names listed as needed come first, then those of the page's fonts, each group reversed:
    // needed A, B and fonts C, D are stored as B, A, D, C.
    VqVector<XoString> needed(usage.GetNeededFontNames().rbegin(), usage.GetNeededFontNames().rend());
    const std::vector<NEXContainerHandle> fonts = usage.GetFonts();
    for (auto handle = fonts.rbegin(); handle != fonts.rend(); ++handle) {
        const CGYFontDict font(*handle);
        // A handle that is no font dictionary, or a font without a name, is skipped.
        if (const CNEXStringAtom name = font ? font.GetName() : CNEXStringAtom())
            needed.push_back(XoString::Plain(name.GetText()));
    }
    const VqVector<XoString> supplied(usage.GetSuppliedFontNames().rbegin(), usage.GetSuppliedFontNames().rend());

    const InterfacePtr<IFontNames> names(item);
    // An empty list is not written, which leaves the names that the item already has.
    if (!needed.empty())
        names->SetNeededFontNames(needed);
    if (!supplied.empty())
        names->SetSuppliedFontNames(supplied);
}

} // namespace

void UpdateLayerOptions(const PageImport& import, bool refresh)
{
    const LayerOptions earlier = GetData<ILayerOptions>(import.item);
    if (earlier.active && !refresh)
        return;
    // Starting from a copy keeps the earlier value of any field that ReadLayerOptions does not
    // fill in. The untouched original is still needed for the comparison in KeepLayerChoices.
    LayerOptions fresh = earlier;
    ImportDocUtilities()->ReadLayerOptions(import.source, fresh);
    // Options that were inactive hold no choices to carry over, so the item takes the source's
    // state as read.
    if (earlier.active)
        KeepLayerChoices(fresh, earlier);
    CmdUtils::ProcessCommand<ILayerOptions>(kSetLayerOptionsCmdBoss, import.item, fresh);
}

void GatherSourceLinksAndFonts(const PageImport& import)
{
    const auto usage = CreateObject<IPageUsage>(kPageUsageBoss);
    const ErrorCode gathered =
        ImportDocUtilities()->GatherPageResources(import.page, import.item, usage, import.uiFlags, import.documentName);
    // The link is made only once the resources were gathered. A failure of either step ends the
    // stage with kCancel as the global error.
    const InterfacePtr<ILink> link = gathered == kSuccess ? LinkItemToSource(import) : nullptr;
    if (!link)
        return ErrorUtils::XoSetGlobalErrorCode(kCancel);
    // Font names come last and depend on the nested links, so a page refused as circular gets
    // none.
    if (CopyNestedLinks(import, *usage.get(), link) == kSuccess)
        StoreFontNames(import.item, *usage.get());
}

void CopyMissingInks(const PageImport& import)
{
    IDataBase* target = import.GetTarget();
    const auto swatches = UtilsBoss::QueryUtils<ISwatchUtils>();
    for (const UID uid : GetData<IInkList>(import.source->GetDocWorkSpace())) {
        const InterfacePtr<IInk> ink(FollowReference(import.page, uid, kInkBoss));
        // Inks are matched by name alone: if the target has an ink of that name, it is used and
        // the source's definition is not brought over. References that lead to no ink are passed
        // over.
        if (!ink || swatches->FindInk(target, ink->Get().name))
            continue;
        // One failed copy ends the whole stage; inks copied in earlier rounds are not taken back
        // here.
        if (CmdUtils::ProcessCommand<IUIDRefData>(kCopyInkCmdBoss, UIDList(target), GetUIDRef(ink)) != kSuccess)
            return;
        // The new ink is looked up by name instead of being read from the command, which relies on
        // the copy having the same name as its source.
        const UIDRef copy(target, swatches->FindInk(target, ink->Get().name));
        // The whole ink is read and written back so that only its imported mark changes.
        Ink imported = GetData<IInk>(copy);
        imported.imported = true;
        SetData<IInk>(copy, imported);
    }
}
