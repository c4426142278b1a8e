// The stages of importing a page. Each runs only while no error is set, and fails by setting one.
#pragma once

#include "sdk/document/IDocument.h"
#include "sdk/links/URI.h"

struct PageImport {
    /// The placed page that is being filled.
    UIDRef item;
    IDocument* source = nullptr;
    /// The page of the source.
    UIDRef page = {};
    int32_t pageIndex = 0;
    URI uri;
    XoString documentName;
    Vq::UIFlags uiFlags = Vq::kSuppressUI;
    XoRect cropOutsets = {};

    IDataBase* GetTarget() const { return item.GetDataBase(); }
};

/// Gives the item the source's layers when its options are not active, and with `refresh` also when they are.
void UpdateLayerOptions(const PageImport& import, bool refresh);

/// Links the item to its source and to all that the page links, and notes the page's fonts on it. A page that shows
/// the target document is refused with `kCircularNestingError`.
void GatherSourceLinksAndFonts(const PageImport& import);

/// Gives the target the inks of the source that it lacks.
void CopyMissingInks(const PageImport& import);

/// Renders the page into the item's cache, and notes on the item which inks and effects it uses.
void AnalysePageContent(const PageImport& import);

/// Gives the item its size and its preview. A failure to draw is answered, and not set.
ErrorCode CreatePageSnapshot(const PageImport& import);

/// Gives the item the file's XMP packet, without what that says of the file's other pages.
void AttachSourceMetadata(const PageImport& import, const PWFile& file);
