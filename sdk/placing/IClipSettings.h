#pragma once

#include "sdk/objects/DataInterfaces.h"
#include "sdk/placing/PlacingID.h"

/// Where the clipping path of a placed graphic, which is its `IPathGeometry`, comes from.
struct ClipSettings {
    enum Source : int32_t { kNoPath = 0, kEmbeddedPath = 3 };

    /// The path that the file itself names as its clipping path.
    static constexpr int32_t kDefaultPath = -1;

    Source source = kNoPath;
    int32_t pathIndex = kDefaultPath;
    XoReal inset = 0;
    bool inverted = false;

    void ReadWrite(IXoStream* stream);
};

using IClipSettings = IData<ClipSettings, IID_ICLIPSETTINGS.value>;
