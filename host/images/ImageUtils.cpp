/*
 * Searches a document for an item that already shows the same file, and answers questions about
 * image attributes. The three searches share FindTwin, which goes through the document's image
 * list, from each image to its owner, and returns the first match. They differ in their test: the
 * import recipe, the link's stamp, or the item's own judgement together with an up-to-date link.
 */
#include "host/core/BossTable.h"
#include "host/images/ImageProvenance.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/PageItemData.h"
#include "sdk/images/IImageUtils.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/session/ISession.h"

namespace {

std::optional<PWFile> LinkedFileOf(const UIDRef& item)
{
    return UtilsBoss::QueryUtils<ILinkUtils>()->GetLinkedFile(item);
}

/// The stamp that the item's file had when it was imported.
std::optional<FileStamp> LinkedStampOf(const UIDRef& item)
{
    // Goes from the item to its link and on to the link's resource. A missing link becomes an
    // invalid UID, so the result is empty rather than an error.
    const InterfacePtr<ILink> link(item.Sibling(UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(item)));
    const InterfacePtr<ILinkResource> resource(item.Sibling(link ? link->GetResource() : kInvalidUID));
    return resource ? std::optional(resource->GetStamp()) : std::nullopt;
}

/// The first other item of the same class that has an image, is linked to `file` and passes the test.
template <class Test>
UIDRef FindTwin(const UIDRef& item, const PWFile& file, Test matches)
{
    // A database without an image list is treated as one with no images.
    const InterfacePtr<IImageList> list = QueryPreferences<IImageList>(item.GetDataBase());
    for (const UID image : list ? list->GetImages() : std::vector<UID>()) {
        const UIDRef other = OwnerOfImage(item.Sibling(image));
        // The linked file is compared last, so `matches` also sees items linked to other files and
        // must not assume that the file is the same.
        if (other != item && GetClass(other) == GetClass(item) && matches(other) && LinkedFileOf(other) == file)
            return other;
    }
    return {};
}

class ImageUtils final : public CXoUnknown<IImageUtils> {
public:
    using CXoUnknown::CXoUnknown;

    SharedImage FindImageOfSameFile(IXoStream* stream, const UIDRef& item) const override
    {
        // The file is taken from the stream, not from a link of the item.
        const PWFile file = GetData<IFileData>(stream);
        const std::optional<ProxyRecipe> recipe = ProxyRecipe::For(file);
        if (!recipe)
            return {};
        const UIDRef twin = FindTwin(item, file, [&](const UIDRef& other) {
            // The whole recipe must agree, not just the file. A twin imported at a proxy
            // resolution of 72 is not used once the preference says 150, nor when the file's date
            // or size has changed.
            return GetData<IImageProvenance>(GetItemImage(other)).recipe == *recipe;
        });
        return {twin.GetUID(), GetItemImage(twin).GetUID()};
    }

    UIDRef FindItemOfSameFile(const UIDRef& item) const override
    {
        const std::optional<PWFile> file = LinkedFileOf(item);
        const std::optional<FileStamp> stamp = LinkedStampOf(item);
        if (!file)
            return {};
        // Stamps are compared as optionals, so two items that both lack one count as equal.
        return FindTwin(item, *file, [&](const UIDRef& other) { return LinkedStampOf(other) == stamp; });
    }

    UIDRef FindItemOfSameDrawing(const UIDRef& item) const override
    {
        const std::optional<PWFile> file = LinkedFileOf(item);
        // An item without this interface has no twin, since the item's own cache decides in the
        // test below whether another can be copied.
        const InterfacePtr<ICopyableInMemoryCache> cache(item);
        if (!file || !cache)
            return {};
        return FindTwin(item, *file, [&](const UIDRef& other) {
            return cache->CanCopyInMemoryCache(InterfacePtr<IXoUnknown>(other)) &&
                   LinkedStampOf(other) == LinkedStampOf(item) &&
                   !UtilsBoss::QueryUtils<ILinkUtils>()->IsLinkMissingOrModified(other);
        });
    }

    bool HasExtraChannels(const IImageAttributes* attributes) const override
    {
        const RasterLayout layout = attributes->GetLayout();
        // Counts channels whatever they hold: 4 channels of which 3 are colour give true. Whether
        // there is opacity is for HasTransparency to say.
        return layout.channels > layout.ColorChannels();
    }

    bool HasTransparency(const IImageAttributes* attributes) const override
    {
        return attributes->GetLayout().HasAlpha();
    }
};

HOST_IMPLEMENTATION(ImageUtils);

const BossTable kBosses{AddTo(kUtilsBoss, {{IID_IIMAGEUTILS, Host("ImageUtils")}})};

} // namespace
