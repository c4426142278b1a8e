#pragma once

#include "host/core/DataBase.h"
#include "sdk/document/IHierarchy.h"

bool IsPageItem(const UIDRef& object);

/// Whether parents and children agree and form trees of a bounded depth.
bool HasSoundHierarchy(DataBase& database);

/// Copies an item with its content and hands the copy the caches of the original. The copy is in nothing. It takes the
/// UID `as`, of an object that was deleted, when one is given.
UIDRef CopyPageItem(const UIDRef& item, IDataBase* target, UID as = {});

/// The outermost frame that holds nothing but this item, or the item itself: what a user takes it to be.
UIDRef WithItsFrame(const UIDRef& item);
