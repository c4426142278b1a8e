#pragma once

#include "sdk/images/IImageReadFormat.h"
#include "sdk/images/TDXImageAccessor.h"
#include "sdk/objects/DataInterfaces.h"

#include <variant>

/// A proxy that was drawn by the graphics engine. The command makes the image object.
struct RenderedProxy {
    TDXImageAccessor image;
    /// Pixels per inch.
    int32_t resolution = 72;
};

/// A proxy whose file is stored as it is: `length` bytes from the position of `stream`.
struct EncodedProxy {
    /// From `NewImageObject`.
    UIDRef image;
    IXoStream* stream = nullptr;
    int64_t length = 0;
};

/// A proxy that is read through an open format and stored in the size and resolution of the image's attributes.
struct DecodedProxy {
    /// From `NewImageObject`.
    UIDRef image;
    IImageReadFormat* format = nullptr;
    /// The attributes as the format gave them.
    const IImageAttributes* sourceAttributes = nullptr;
};

/// Data of `kSetProxyImageCmdBoss`, which gives the items of its list that proxy in place of their own. What the
/// value points to must last until the command has been processed.
using IProxyImageCmdData = IData<std::variant<RenderedProxy, EncodedProxy, DecodedProxy>, IID_IPROXYIMAGECMDDATA.value>;
