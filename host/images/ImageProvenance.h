#pragma once

#include "sdk/images/ImagesID.h"
#include "sdk/objects/DataInterfaces.h"

/// All that decides how the proxy of a file looks.
struct ProxyRecipe {
    FileStamp stamp;
    int32_t proxyMode = 0;
    XoReal proxyResolution = 0;

    /// The recipe that an import of the file would follow now; nothing when the file is missing.
    static std::optional<ProxyRecipe> For(const PWFile& file);

    bool operator==(const ProxyRecipe&) const = default;
};

/// Which item holds an image, and how the image came about.
struct ImageProvenance {
    UID owner;
    /// All zero for an item that had no linked file.
    ProxyRecipe recipe;

    void ReadWrite(IXoStream* stream);
};

/// On an image.
using IImageProvenance = IData<ImageProvenance, IID_IIMAGEPROVENANCE.value>;

/// The item that holds the image now, or null.
UIDRef OwnerOfImage(const UIDRef& image);
