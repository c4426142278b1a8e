/*
 * Turns a page of a source document into what a placed item needs: a recorded rendering, a report
 * of the resources the page uses, and stored import options. Rendering and gathering both take the
 * page's box grown by the item's crop, so that they cover the same area. The layer choices are
 * applied to the source before the page is recorded. Nested links are examined once a rendering is
 * in the cache, whether it was just recorded or was already there.
 */
#include "components/pageitems/eps/display/EPSDisplayInfo.h"
#include "components/pageitems/eps/pagewell/IImportDocOptions.h"
#include "components/pageitems/eps/pagewell/IImportDocUtils.h"
#include "components/pageitems/eps/pagewell/PageRendering.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IGeometry.h"
#include "sdk/links/ILink.h"
#include "sdk/objects/ISubject.h"
#include "sdk/sources/PageUsage.h"

#include <algorithm>

namespace {

// A floor for the resolution asked for: a request for 72 records at 200, a request for 300 stays
// at 300.
constexpr int32_t kLeastResolution = 200;

XoRect ComputeCropOutsets(const IImportDocOptions* options, IDocument* source)
{
    const PageSetup setup = GetData<IPageSetupPrefs>(source->GetDocWorkSpace());
    const PageCrop crop = options->GetCropMode();
    // Any mode other than bleed or slug gives empty outsets, so the item shows the bare page box.
    XoRect outsets = crop == PageCrop::kBleed ? setup.bleed : crop == PageCrop::kSlug ? setup.slug : XoRect();

    const InterfacePtr<IPageList> pages(source);
    // The setup's left and right hold as they stand for a right-hand page and are exchanged for
    // other pages: a bleed of left 0 and right 9 becomes left 9 and right 0. An index for which
    // the list gives no page leaves them as they are.
    if (const UID page = pages->GetNthPageUID(options->GetPageIndex()); page && !pages->IsRightHandPage(page))
        std::swap(outsets.left, outsets.right);
    return outsets;
}

/// The area of its page that an item shows.
XoRect CroppedBounds(const UIDRef& page, const UIDRef& item)
{
    const XoRect outsets = ComputeCropOutsets(InterfacePtr<IImportDocOptions>(item), QueryDocument(page.GetDataBase()));
    return InterfacePtr<IGeometry>(page)->GetBoundingBox().GrownBy(outsets);
}

/// A rendering that was made while a nested file was not up to date must go when that file is.
void WatchStaleNestedLinks(const UIDRef& item)
{
    const auto manager = QueryDocument<ILinkManager>(item.GetDataBase());
    const auto isStale = [&](UID uid) {
        const InterfacePtr<ILink> child = manager->QueryLink(uid);
        // A child link that cannot be queried counts as not stale.
        return child && child->GetStatus() != ILink::kUpToDate;
    };
    for (const UID uid : manager->GetLinksOfObject(item.GetUID())) {
        const InterfacePtr<ILink> link = manager->QueryLink(uid);
        // One stale child is enough: the observer belongs to the link manager, not to a single
        // link, so the search ends with the first attachment.
        if (link && std::any_of(link->GetChildLinks().begin(), link->GetChildLinks().end(), isStale))
            return InterfacePtr<IObserver>(manager, IID_IPLACEDPWDCLINKSOBSERVER)->AutoAttach();
    }
}

/// Of several layers with one name, the one at the choice's own index is meant.
UIDRef FindLayer(IDocument* source, const LayerChoice& choice)
{
    const UIDList layers(GetDataBase(source), GetData<ILayerList>(source));
    const auto isNamed = [&](int32_t index) { return GetData<ILayer>(layers.GetRef(index)).name == choice.name; };
    // The stored index is tried first and the name decides. If a choice says "Text" at 2 but layer
    // 2 is now called "Art", the search below returns the lowest layer named "Text", and an empty
    // reference when there is none.
    if (isNamed(choice.index))
        return layers.GetRef(choice.index);
    for (int32_t index = 0; index < layers.Length(); ++index) {
        if (isNamed(index))
            return layers.GetRef(index);
    }
    return {};
}

class ImportDocUtils final : public CXoUnknown<IImportDocUtils> {
public:
    using CXoUnknown::CXoUnknown;

    // Succeeds without drawing when the cache is empty and there is no page to record. A recording
    // that fails is reported as kCancel, whatever its own error was, and then neither the colour
    // settings nor the nested links are looked at.
    ErrorCode RenderPageIntoCache(const UIDRef& page, IEPSDisplayInfo* cache, int32_t resolution) override;
    // Runs the gathering as a command and hands back that command's own error.
    ErrorCode GatherPageResources(const UIDRef& page, const UIDRef& item, IPageUsage* usage, Vq::UIFlags uiFlags,
                                  const XoString& documentName) override;
    XoRect GetCropOutsets(const UIDRef& item, IDocument* source) const override
    {
        return ComputeCropOutsets(InterfacePtr<IImportDocOptions>(item), source);
    }
    void ApplyLayerOptions(IDocument* source, const LayerOptions& options) override;
    void ReadLayerOptions(IDocument* source, LayerOptions& options) const override;
    ErrorCode SaveImportPreferences(int32_t pageIndex, const VqVector<int32_t>& pages, bool useRange,
                                    const LayerOptions& layers) override;
};

ErrorCode ImportDocUtils::RenderPageIntoCache(const UIDRef& page, IEPSDisplayInfo* cache, int32_t resolution)
{
    const UIDRef item = GetUIDRef(cache);
    // A rendering that is kept, or taken from a twin, is checked like a new one.
    if (cache->GetDisplayListPort()) {
        SyncPlacedContentAttributes(cache);
    } else {
        if (!page)
            return kSuccess;
        // Has to come before RecordPage, which would otherwise record the source with the layers
        // as they happen to be set.
        ApplyLayerOptions(QueryDocument(page.GetDataBase()), GetData<ILayerOptions>(item));
        if (RecordPage(page, CroppedBounds(page, item), cache, std::max(resolution, kLeastResolution)) != kSuccess)
            return kCancel;
    }
    EPSDisplayInfo::From(cache).RecordColorSettings();
    WatchStaleNestedLinks(item);
    return kSuccess;
}

ErrorCode ImportDocUtils::GatherPageResources(const UIDRef& page, const UIDRef& item, IPageUsage* usage,
                                              Vq::UIFlags uiFlags, const XoString& documentName)
{
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kGatherPageCmdBoss);
    SetData<IGatherCmdData>(command, {usage, documentName, uiFlags != Vq::kSuppressUI});
    SetData<IGatheredPage>(command, {page, CroppedBounds(page, item)});
    const ErrorCode error = CmdUtils::ProcessCommand(command);
    // The error is already held in the local variable, so clearing the global code leaves the
    // return value as the way a failure reaches the caller.
    ErrorUtils::XoSetGlobalErrorCode(kSuccess);
    // Reached after a failed command as well, so that a gathering is ended on either path.
    usage->EndGathering();
    return error;
}

void ImportDocUtils::ApplyLayerOptions(IDocument* source, const LayerOptions& options)
{
    // Inactive options mean that the source keeps its own layer states.
    if (!options.active)
        return;
    const CmdUtils::AutoUndoSequencePtr sequence(GetDataBase(source));
    for (const LayerChoice& choice : options.layers) {
        const UIDRef layer = FindLayer(source, choice);
        // Visibility and printing are both set to the one choice, each by its own command and just
        // where the value differs, so a source that already matches gets no commands. A choice
        // whose layer is no longer found is skipped.
        if (layer && GetData<ILayer>(layer).visible != choice.shown)
            CmdUtils::ProcessCommand<IBoolData>(kShowLayerCmdBoss, layer, choice.shown);
        if (layer && GetData<ILayer>(layer).printable != choice.shown)
            CmdUtils::ProcessCommand<IBoolData>(kPrintLayerCmdBoss, layer, choice.shown);
    }
}

void ImportDocUtils::ReadLayerOptions(IDocument* source, LayerOptions& options) const
{
    const UIDList layers(GetDataBase(source), GetData<ILayerList>(source));
    options.active = true;
    // The caller's list is replaced, not extended.
    options.layers.clear();
    // Runs from the highest index down, so the list is in reverse layer order. Each choice stores
    // the layer's real index, which is what FindLayer relies on later.
    for (int32_t index = layers.Length() - 1; index >= 0; --index) {
        const Layer layer = GetData<ILayer>(layers.GetRef(index));
        if (!layer.name.IsEmpty() && !layer.internal)
            options.layers.push_back({.name = layer.name,
                                      .index = index,
                                      .shown = layer.visible && layer.printable,
                                      .flags = layer.locked ? LayerChoice::kLocked : 0});
    }
}

ErrorCode ImportDocUtils::SaveImportPreferences(int32_t pageIndex, const VqVector<int32_t>& pages, bool useRange,
                                                const LayerOptions& layers)
{
    const auto session = QuerySessionPreferences<IImportDocOptions>();
    const InterfacePtr<ICommand> command = NewSetImportDocOptionsCmd(session, session);
    // The values are written to the command's own options; the session's preferences are changed
    // by processing the command.
    const InterfacePtr<IImportDocOptions> options(command);
    options->SetPageIndex(pageIndex);
    options->SetPageRange(IImportDocOptions::kKeepRangeEnd, useRange);
    options->SetPageList(pages);
    SetData<ILayerOptions>(command, layers);
    return CmdUtils::ProcessCommand(command);
}

} // namespace

REGISTER_IMPLEMENTATION(ImportDocUtils, kImportDocUtilsImpl);
