// The ties of an imported item to its file and to the files that this names. A link that cannot be made is left out
// without an error.
#pragma once

struct EPSImportJob;
struct URI;

/// Links the item to the file of the stream, if there is one, or to `handed` when that names a remote copy of it.
void LinkItemToFile(const EPSImportJob& job, const URI& handed);

/// Stores on the item the text that the link utilities derive from the stream's file.
void CopyLinkUtilityText(const EPSImportJob& job);

/// Gives the item's link a child for each image file that the OPI 1.3 comments name.
void CreateOPIImageLinks(const EPSImportJob& job);
