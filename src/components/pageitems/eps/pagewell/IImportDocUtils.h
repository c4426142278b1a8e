#pragma once

#include "components/pageitems/eps/pagewell/PagewellID.h"
#include "sdk/document/IDocument.h"
#include "sdk/session/ISession.h"
#include "sdk/sources/LayerOptions.h"

class IEPSDisplayInfo;
class IPageUsage;

/// A utility: the work on a source document that importing and drawing share. Pages are those of the open source.
class IImportDocUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMPORTDOCUTILS;

    /// Records the page in a placed page's cache, unless that holds a rendering. Transparency is rendered for at least
    /// 200 pixels per inch. `kCancel` says that the drawing was interrupted; nothing is cached then.
    virtual ErrorCode RenderPageIntoCache(const UIDRef& page, IEPSDisplayInfo* cache, int32_t resolution) = 0;
    /// Fills `usage` from the area of the page that the item shows. An error is answered, and not left set.
    virtual ErrorCode GatherPageResources(const UIDRef& page, const UIDRef& item, IPageUsage* usage,
                                          Vq::UIFlags uiFlags, const XoString& documentName) = 0;
    /// How far the item's crop reaches beyond each side of its page.
    virtual XoRect GetCropOutsets(const UIDRef& item, IDocument* source) const = 0;
    /// Shows and hides the source's layers as active options say.
    virtual void ApplyLayerOptions(IDocument* source, const LayerOptions& options) = 0;
    /// Makes the options active, and their layers those of the source as it shows them.
    virtual void ReadLayerOptions(IDocument* source, LayerOptions& options) const = 0;
    /// Makes these the session's options for the next page that is placed.
    virtual ErrorCode SaveImportPreferences(int32_t pageIndex, const VqVector<int32_t>& pages, bool useRange,
                                            const LayerOptions& layers) = 0;
};

inline InterfacePtr<IImportDocUtils> ImportDocUtilities()
{
    return UtilsBoss::QueryUtils<IImportDocUtils>();
}
