/*
 * Works out the recipe by which a file would be imported now, stores it with an image, and
 * resolves which item holds an image.
 */
#include "host/images/ImageProvenance.h"

#include "components/pageitems/eps/import/IEPSPreferences.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

std::optional<ProxyRecipe> ProxyRecipe::For(const PWFile& file)
{
    const std::optional<FileStamp> stamp = FileUtils::GetStamp(file);
    const InterfacePtr<IEPSPreferences> preferences = QuerySessionPreferences<IEPSPreferences>();
    if (!stamp || !preferences)
        return std::nullopt;
    return ProxyRecipe{*stamp, preferences->GetProxyMode(), preferences->GetProxyResolution()};
}

void ImageProvenance::ReadWrite(IXoStream* stream)
{
    // The order of these fields is the stored form, so reordering them would misread existing
    // data.
    stream->XferAll(owner, recipe.stamp.modified, recipe.stamp.size, recipe.proxyMode, recipe.proxyResolution);
}

UIDRef OwnerOfImage(const UIDRef& image)
{
    // The provenance may name an item that has since taken another image, so the item's own
    // reference decides. If image 9 names item 5 but item 5 now refers to image 12, the answer for
    // image 9 is null.
    const UIDRef owner = image.Sibling(GetData<IImageProvenance>(image).owner);
    return GetItemImage(owner) == image ? owner : UIDRef::gNull;
}
