#pragma once

#include "sdk/placing/ImportServices.h"
#include "sdk/placing/PlaceGunID.h"

/// On the document: the items that wait to be placed. They are in nothing; each is a graphic or a frame around one.
class IPlaceGun : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPLACEGUN;

    virtual bool IsLoaded() const = 0;
    /// The item that is placed next; none when the gun is empty.
    virtual UID GetFirstItemUID() const = 0;
    virtual const std::vector<UID>& GetItems() const = 0;
    /// For the gun's own commands; others use `IPlaceGunUtils`.
    virtual void SetItems(const std::vector<UID>& items) = 0;
};

/// Changes the gun of a document, by command. Each operation answers the global error.
class IPlaceGunUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPLACEGUNUTILS;

    /// Holds the items for placing, before those that the gun holds already.
    virtual ErrorCode LoadItems(const UIDList& items) = 0;
    /// Imports a file and loads the new item.
    virtual ErrorCode ImportAndLoad(const ImportFile& file) = 0;
    /// Takes the first item out of the gun. It is deleted unless it has been placed. An empty gun is left alone.
    virtual ErrorCode DropFirstItem(IDataBase* database) = 0;
    /// Drops the items at the front of the gun that have been deleted while they waited, so that the first one exists.
    virtual ErrorCode DropDeletedItems(const IPlaceGun* gun) = 0;
    /// Empties the gun and deletes the items that have not been placed.
    virtual ErrorCode AbortAll(IDataBase* database) = 0;
};

/// What the user's click or drag does: places the gun's first item on a page or in an item through its
/// `IPlaceBehavior`, then drops it unless the behaviour has seen to the gun. Answers what the behaviour placed.
UIDList PlaceFromGun(const UIDRef& parent, const std::vector<XoPoint>& points);

/// Drops an item that has just been placed from the gun, when it is the gun's first.
void DropFromGun(const UIDRef& item);
