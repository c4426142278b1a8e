/*
 * Ties images to the items that show them, through stored data on both sides and commands that
 * change it. An item refers to its image, and the image's provenance names the item, so attaching
 * writes both. Attach and Detach get rid of the former image through DeleteImageOf, which also
 * empties the item's part of the session cache. The commands share one loop over their item list,
 * which ends at the first error. A separate list on the document records the registered images.
 */
#include "sdk/images/ImageObjects.h"

#include "host/core/DataImplementations.h"
#include "host/images/ImageProvenance.h"
#include "sdk/commands/Command.h"
#include "sdk/document/IDocument.h"
#include "sdk/images/IImageCache.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"

#include <algorithm>

namespace {

using ImageReference = OwnedObjectData<IImageReference>;
using ImageDataStream = OwnedObjectData<IImageDataStream>;
using ImageFormatClass = PersistentData<IImageFormatClass>;
using ImageProvenanceData = PersistentData<IImageProvenance>;

/// Images go with their items, unknown to the list, so it passes over those that are gone.
class ImageList final : public CXoUnknown<IImageList> {
public:
    using CXoUnknown::CXoUnknown;

    void Add(UID image) override
    {
        if (Contains(image))
            return;
        // The new list is built from the images that still exist, so adding one also drops the
        // stored UIDs of those that are gone.
        std::vector<UID> images = GetImages();
        images.push_back(image);
        SetIfChanged(fImages, std::move(images));
    }

    bool Contains(UID image) const override
    {
        // A stored UID whose image is gone does not count as contained.
        return Exists(image) && std::find(fImages.begin(), fImages.end(), image) != fImages.end();
    }

    std::vector<UID> GetImages() const override
    {
        // Works on a copy, so reading the list does not alter what is stored.
        std::vector<UID> images = fImages;
        std::erase_if(images, [this](UID image) { return !Exists(image); });
        return images;
    }

    void ReadWrite(IXoStream* stream) { stream->Xfer(fImages); }

private:
    // The class is compared, not mere presence: a UID that now belongs to another kind of object
    // does not count as an image.
    bool Exists(UID image) const { return GetClass(UIDRef(GetDataBase(this), image)) == kImageDataBoss; }

    std::vector<UID> fImages;
};

void DeleteImageOf(const UIDRef& item)
{
    // The class check passes over an item without an image and one whose image is already gone;
    // the reference is cleared in both cases.
    if (const UIDRef image = GetItemImage(item); GetClass(image) == kImageDataBoss)
        item.GetDataBase()->DeleteObject(image.GetUID());
    SetData<IImageReference>(item, kInvalidUID);
    // Purge matches on database and item alone, so it finds the old rasters although the reference
    // has just been cleared.
    QuerySession<IImageCache>()->Purge(item);
}

/// A command that does one thing to each object of its list, and fails when `apply` answers false.
template <bool (*apply)(const ICommand* command, const UIDRef& object)>
class ForEachObjectCmd final : public Command {
public:
    using Command::Command;

private:
    void Do() override
    {
        // An error that is already set, or one that `apply` itself raises, also ends the loop.
        // Objects after the failing one are left untouched, and this loop does not undo the
        // earlier ones.
        for (int32_t index = 0; index < fItemList.Length() && !ErrorUtils::HasError(); ++index) {
            if (!apply(this, fItemList.GetRef(index)))
                ErrorUtils::SetFirstError(kFailure);
        }
    }
};

bool Attach(const ICommand* command, const UIDRef& item)
{
    UIDRef image = GetData<IUIDRefData>(command);
    if (GetClass(image) != kImageDataBoss)
        return false;
    // This must come before the steps below. Otherwise the item's own image would count as taken,
    // be copied, and then be deleted as the former image.
    if (GetItemImage(item) == image)
        return true;
    // An image that an item already holds, or that lies in another database, is copied, so that
    // two items do not share one. With one free image and three items of its database, the first
    // item takes the image itself and the other two get copies.
    if (OwnerOfImage(image) || image.GetDataBase() != item.GetDataBase())
        image = item.Sibling(item.GetDataBase()->CopyObject(image));
    DeleteImageOf(item);
    // An item without a linked file, or with a file that has no stamp, gets the empty recipe.
    const PWFile file = UtilsBoss::QueryUtils<ILinkUtils>()->GetLinkedFile(item).value_or(PWFile());
    // Written for a copy as well as for a free image, so that the owner is this item before the
    // item refers to the image.
    SetData<IImageProvenance>(image, {item.GetUID(), ProxyRecipe::For(file).value_or(ProxyRecipe())});
    return SetData<IImageReference>(item, image.GetUID());
}

// Succeeds for an item that has no image too, so a mixed list does not stop the command.
bool Detach(const ICommand*, const UIDRef& item)
{
    DeleteImageOf(item);
    return true;
}

bool Register(const ICommand*, const UIDRef& image)
{
    // Without an image list in the database the command fails; an image that is already listed
    // counts as success.
    const InterfacePtr<IImageList> list = QueryPreferences<IImageList>(image.GetDataBase());
    if (list)
        list->Add(image.GetUID());
    return list != nullptr;
}

bool SetFormat(const ICommand* command, const UIDRef& image)
{
    // The one class ID on the command goes to every image of the list.
    return SetData<IImageFormatClass>(image, GetData<IClassIDData>(command));
}

using AttachImageCmd = ForEachObjectCmd<Attach>;
using DetachImageCmd = ForEachObjectCmd<Detach>;
using RegisterImageCmd = ForEachObjectCmd<Register>;
using SetImageFormatCmd = ForEachObjectCmd<SetFormat>;

HOST_IMPLEMENTATION(ImageReference);
HOST_IMPLEMENTATION(ImageDataStream);
HOST_IMPLEMENTATION(ImageFormatClass);
HOST_IMPLEMENTATION(ImageProvenanceData);
HOST_IMPLEMENTATION(ImageList);
HOST_IMPLEMENTATION(AttachImageCmd);
HOST_IMPLEMENTATION(DetachImageCmd);
HOST_IMPLEMENTATION(RegisterImageCmd);
HOST_IMPLEMENTATION(SetImageFormatCmd);

// The image reference is added to kGraphicItemBoss, not to kImageItemBoss, so it is not confined
// to image items.
const BossTable kBosses{
    Boss(kImageDataBoss, kImageAttributesBoss,
         {{IID_IIMAGEDATASTREAM, Host("ImageDataStream")},
          {IID_IIMAGEFORMATCLASS, Host("ImageFormatClass")},
          {IID_IIMAGEPROVENANCE, Host("ImageProvenanceData")}}),
    Boss(kImageItemBoss, kGraphicItemBoss, {{IID_IIMAGEATTRIBUTES, Host("ImageAttributes")}}),
    Boss(kAttachImageCmdBoss, {{IID_ICOMMAND, Host("AttachImageCmd")}, {IID_IUIDREFDATA, Host("UIDRefData")}}),
    Boss(kDetachImageCmdBoss, {{IID_ICOMMAND, Host("DetachImageCmd")}}),
    Boss(kRegisterImageCmdBoss, {{IID_ICOMMAND, Host("RegisterImageCmd")}}),
    Boss(kSetImageFormatCmdBoss, {{IID_ICOMMAND, Host("SetImageFormatCmd")}, {IID_ICLASSIDDATA, Host("ClassIDData")}}),
    AddTo(kGraphicItemBoss, {{IID_IIMAGEREFERENCE, Host("ImageReference")}}),
    AddTo(kDocWorkspaceBoss, {{IID_IIMAGELIST, Host("ImageList")}}),
};

} // namespace
