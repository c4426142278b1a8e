// host/document/sources is the host's side of placing one document in another: the importer, the private copies that
// pages are drawn from, and the services that look at those pages.
#pragma once

/// Tells the application's observers to close the sources that nothing is using. A source that is opened afterwards
/// shows the files that are linked in it as they are then.
void CloseUnusedSources();
