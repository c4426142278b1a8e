// What the host's place dialog and its link update do for the pages of a document.
#pragma once

#include "components/pageitems/eps/pagewell/IImportDocOptions.h"
#include "sdk/session/ISession.h"
#include "sdk/values/PWFile.h"

#include <optional>

/// Pages count from 1 here, as users count them.
struct PageRange {
    int32_t first = 1;
    int32_t last = 1;
};

/// What is left out stays as the session's options have it.
struct PageChoice {
    std::vector<PageRange> pages;
    std::optional<PageCrop> crop;
};

/// Whether the stream holds one of the host's own documents. It is left at its start.
bool IsDocumentStream(IXoStream* stream);

/// Changes the session's options for importing pages until the end of the scope.
class [[nodiscard]] ScopedImportOptions {
public:
    /// The user's choice of a file's pages. Past its end the last page stands in, with a warning.
    ScopedImportOptions(const PWFile& source, const PageChoice& choice, Vq::UIFlags uiFlags);
    /// Those of a placed page.
    explicit ScopedImportOptions(const UIDRef& item);
    ScopedImportOptions(const ScopedImportOptions&) = delete;
    ScopedImportOptions& operator=(const ScopedImportOptions&) = delete;
    ~ScopedImportOptions();

private:
    const InterfacePtr<IImportDocOptions> fSession = QuerySessionPreferences<IImportDocOptions>();
    const InterfacePtr<ICommand> fRestore = NewSetImportDocOptionsCmd(fSession, fSession);
    bool fChoosesLayers = false;
};

/// Loads the place gun with the pages that the session's options choose and clicks at a point. Answers the graphics.
UIDList PlaceDocument(const PWFile& source, const UIDRef& page, const XoPoint& topLeft, Vq::UIFlags uiFlags);

/// Whether the source of a placed page opens, and no longer has that page.
bool IsSourcePageGone(const UIDRef& item, Vq::UIFlags uiFlags);
