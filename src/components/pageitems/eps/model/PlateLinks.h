// Links to the files that an EPS names: DCS plates and OPI images.
#pragma once

#include "sdk/values/PWFile.h"
#include "sdk/values/UIDRef.h"

/// Makes a child link to the file that an EPS names as `path`, labelled `linkName`, for the caller to add to the
/// item's link. A relative path starts at the folder of `relativeTo`, which may be null. None when no link can be made.
UID CreatePlateLink(IDataBase* database, const XoString& path, const XoString& linkName, const PWFile* relativeTo);

/// Where the item's child link that was made for `path` leads now; nothing when none was made.
std::optional<PWFile> FindPlateLinkFile(const UIDRef& item, const XoString& path);
