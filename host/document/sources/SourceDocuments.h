// host/document/sources is the host's side of placing one document in another: the importer, the private copies that
// pages are drawn from, and the services that look at those pages.
#pragma once

#include "sdk/values/IDs.h"

#include <memory>

class Document;

/// Closes a document as the user closes its window: by the host's close command, so that whatever watches it lets go
/// of it, and then the sources that nothing uses any more. An error that was pending before is kept.
void CloseDocument(std::unique_ptr<Document> document, Vq::UIFlags uiFlags = Vq::kSuppressUI);

/// Tells the application's observers to close the sources that nothing is using. A source that is opened afterwards
/// shows the files that are linked in it as they are then.
void CloseUnusedSources();
