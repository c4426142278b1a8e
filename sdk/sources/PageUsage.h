// Gathering the graphics and fonts that a page uses.
#pragma once

#include "sdk/sources/SourcesID.h"
#include "sdk/swatches/ISwatchUtils.h"
#include "sdk/values/PWFile.h"

/// Make one from `kPageUsageBoss`, and have `kGatherPageCmdBoss` fill it. Each list is in the order of first use.
class IPageUsage : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPAGEUSAGE;

    virtual void AddItem(const UIDRef& item) = 0;
    /// Leaves each needed font in only one of the lists.
    virtual void EndGathering() = 0;

    virtual const std::vector<UID>& GetLinkedItems() const = 0;
    /// The font engine's fonts that the document's own text is set in, lent.
    virtual std::vector<NEXContainerHandle> GetFonts() const = 0;
    /// The fonts that are known only by name.
    virtual const VqVector<XoString>& GetNeededFontNames() const = 0;
    virtual const VqVector<XoString>& GetSuppliedFontNames() const = 0;
};

struct GatherJob {
    IPageUsage* usage = nullptr;
    /// The title of the progress bar, and whether that is shown.
    XoString documentName;
    bool showsProgress = false;
};

struct GatheredPage {
    UIDRef page;
    /// Items outside these, and items that would not be printed, are passed over.
    XoRect bounds;
};

/// The data of `kGatherPageCmdBoss`, which the user may cancel.
using IGatherCmdData = IData<GatherJob, IID_IGATHERCMDDATA.value>;
using IGatheredPage = IData<GatheredPage, IID_IGATHEREDPAGE.value>;

/// On a child link that stands for a link inside its parent's file: the number of that link's UID there, else 0. When
/// the file of such a child has changed, the parent counts as modified.
using ISourceLink = IData<uint32_t, IID_ISOURCELINK.value>;
