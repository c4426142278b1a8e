/*
 * Finds out which linked items and fonts an area of a page uses. A command walks the children of
 * the page, passes over those that do not print within the area, and hands the items it visits to
 * a usage object given in its data. That object sorts fonts into installed, needed and supplied.
 * The command does not end the gathering, so one usage can take several pages; EndGathering
 * belongs after the last of them, before the lists are read.
 */
#include "sdk/sources/PageUsage.h"

#include "host/core/BossTable.h"
#include "host/core/DataImplementations.h"
#include "host/graphics/Font.h"
#include "sdk/commands/Command.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IVisitorHelper.h"
#include "sdk/document/PageItemData.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/ui/ProgressBar.h"

#include <algorithm>

namespace {

template <class Element>
void AddOnce(std::vector<Element>& list, const Element& element)
{
    if (std::find(list.begin(), list.end(), element) == list.end())
        list.push_back(element);
}

class PageUsage final : public CXoUnknown<IPageUsage> {
public:
    using CXoUnknown::CXoUnknown;

    void AddItem(const UIDRef& item) override
    {
        const bool isLinked = static_cast<bool>(UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(item));
        if (isLinked)
            fLinkedItems.push_back(item.GetUID());
        const InterfacePtr<IFontNames> fonts(item);
        if (!fonts)
            return;

        VqVector<XoString> needed, supplied;
        fonts->GetNeededFontNames(needed);
        fonts->GetSuppliedFontNames(supplied);
        // The fonts of a linked item go straight to the needed list, with no look-up among the
        // installed ones.
        for (const XoString& name : needed)
            AddNeededFont(name, !isLinked);
        for (const XoString& name : supplied)
            AddOnce(fSupplied, name);
    }

    // Waits for all items so that their order does not matter: a linked item may put a name in
    // fNeeded that the document's own text, before or after it, finds installed. Such a name is
    // dropped here.
    void EndGathering() override
    {
        for (const Ref<Font>& font : fFonts)
            std::erase(fNeeded, XoString::Plain(font->Name()));
    }

    const std::vector<UID>& GetLinkedItems() const override { return fLinkedItems; }
    const VqVector<XoString>& GetNeededFontNames() const override { return fNeeded; }
    const VqVector<XoString>& GetSuppliedFontNames() const override { return fSupplied; }
    std::vector<NEXContainerHandle> GetFonts() const override
    {
        // These are bare handles: the references stay in fFonts, so this object must outlive their
        // use.
        std::vector<NEXContainerHandle> handles;
        for (const Ref<Font>& font : fFonts)
            handles.push_back(font.get());
        return handles;
    }

private:
    /// An installed font that only stands in for the one named is of no interest.
    void AddNeededFont(const XoString& name, bool isOwnText)
    {
        const Ref<Font> font = isOwnText ? Font::Find(name.GetPlatformString()) : Ref<Font>();
        if (font && font->Name() == name.GetPlatformString())
            AddOnce(fFonts, font);
        else
            AddOnce(fNeeded, name);
    }

    std::vector<UID> fLinkedItems;
    std::vector<Ref<Font>> fFonts;
    VqVector<XoString> fNeeded;
    VqVector<XoString> fSupplied;
};

class GatherPageCmd final : public Command, private IVisitorHandler {
public:
    using Command::Command;

private:
    void Do() override
    {
        const GatherJob job = GetData<IGatherCmdData>(this);
        const GatheredPage area = GetData<IGatheredPage>(this);
        if (!job.usage || GetClass(area.page) != kPageBoss)
            return ErrorUtils::XoSetGlobalErrorCode(kFailure);

        const UIDList items = GetChildren(area.page);
        TaskProgressBar progress(job.documentName, items.Length(), job.showsProgress);
        for (const UID uid : items) {
            progress.DoTask();
            // Items added before a cancel stay in the usage object.
            if (progress.WasCancelled())
                return ErrorUtils::XoSetGlobalErrorCode(kCancel);
            // The test is made for direct children of the page; what the visit reaches inside an
            // accepted child is added without a test of its own.
            if (const UIDRef item = area.page.Sibling(uid); IsPrintedWithin(item, area.bounds))
                VisitItems(item, *this);
        }
    }

    bool VisitPageItem(IVisitorHelper* item) override
    {
        GetData<IGatherCmdData>(this).usage->AddItem(GetUIDRef(item));
        return true;
    }

    static bool IsPrintedWithin(const UIDRef& item, const XoRect& bounds)
    {
        const Layer layer = GetLayerOf(item);
        // The layer is tested first, so bounds are not asked for when the layer does not print.
        return layer.visible && layer.printable &&
               UtilsBoss::QueryUtils<IGeometryUtils>()->GetItemBounds(item).Touches(bounds);
    }
};

using GatherCmdData = TransientData<IGatherCmdData>;
using GatheredPageData = TransientData<IGatheredPage>;

HOST_IMPLEMENTATION(PageUsage);
HOST_IMPLEMENTATION(GatherPageCmd);
HOST_IMPLEMENTATION(GatherCmdData);
HOST_IMPLEMENTATION(GatheredPageData);

const BossTable kBosses{
    Boss(kPageUsageBoss, {{IID_IPAGEUSAGE, Host("PageUsage")}}),
    Boss(kGatherPageCmdBoss, {{IID_ICOMMAND, Host("GatherPageCmd")},
                              {IID_IGATHERCMDDATA, Host("GatherCmdData")},
                              {IID_IGATHEREDPAGE, Host("GatheredPageData")}}),
};

} // namespace
